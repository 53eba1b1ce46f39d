# Makes the release archives of a build with cpack and unpacks each into an empty folder of its
# own, as a user who downloads one would, so that what the tests then run from there is what the
# archive holds and nothing else.
#   cmake -DBINARY=build -DOUTPUT=dir -DUNPACKED=dir -DARCHIVES=name;... -P unpack.cmake
# ARCHIVES are the file names that cpack must make; each is unpacked into UNPACKED/<its name>
# (a .deb's data part, with its /usr prefix, likewise).
foreach(var BINARY OUTPUT UNPACKED ARCHIVES)
  if(NOT ${var})
    message(FATAL_ERROR "unpack.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${OUTPUT} ${UNPACKED})
execute_process(COMMAND cpack --config ${BINARY}/CPackConfig.cmake -B ${OUTPUT}
                COMMAND_ERROR_IS_FATAL ANY)

foreach(name ${ARCHIVES})
  set(archive ${OUTPUT}/${name})
  if(NOT EXISTS ${archive})
    file(GLOB made RELATIVE ${OUTPUT} ${OUTPUT}/*.*)
    message(FATAL_ERROR "cpack made no ${name}; it made: ${made}")
  endif()
  set(into ${UNPACKED}/${name})
  file(MAKE_DIRECTORY ${into})
  if(name MATCHES "\\.deb$")
    # An ar archive: its data part holds the files.
    set(parts ${UNPACKED}/${name}-parts)
    file(MAKE_DIRECTORY ${parts})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${archive} WORKING_DIRECTORY ${parts}
                    COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB data ${parts}/data.tar.*)
    set(archive ${data})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${archive} WORKING_DIRECTORY ${into}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
