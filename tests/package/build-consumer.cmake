# Configures and builds a project outside this tree against an installed package, as its user
# would: the package's prefix is all it is told, and CMAKE_PREFIX_PATH is how it is told.
#   cmake -DSOURCE=dir -DBINARY=dir -DPREFIX=dir [-DTOOLCHAIN=ON] [-DOPTIONS=a;b] -P build-consumer.cmake
# A cross build (TOOLCHAIN set) uses the toolchain file the package installs beside its
# configuration, as the guide's Windows recipe does; that toolchain searches packages only under
# its own root, so there the package is named by checklib_DIR, which is searched as it is given.
# OPTIONS are further -D settings of the configuration.
foreach(var SOURCE BINARY PREFIX)
  if(NOT ${var})
    message(FATAL_ERROR "build-consumer.cmake: ${var} is not set")
  endif()
endforeach()

set(configure ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_BUILD_TYPE=Release
              -DCMAKE_PREFIX_PATH=${PREFIX} ${OPTIONS})
if(TOOLCHAIN)
  file(GLOB config ${PREFIX}/lib*/cmake/checklib/checklibConfig.cmake)
  get_filename_component(config ${config} DIRECTORY)
  list(APPEND configure --toolchain ${config}/mingw-w64.cmake -Dchecklib_DIR=${config})
endif()

file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${configure} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} COMMAND_ERROR_IS_FATAL ANY)
