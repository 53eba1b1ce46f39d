# Installs the build into an empty prefix: what a previous run installed there is removed first, so
# that a header the install no longer puts there is missing for its users, as it would be for anyone.
# Takes BINARY (the build folder) and PREFIX.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY} --prefix ${PREFIX} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing into ${PREFIX} failed: ${result}")
endif()
