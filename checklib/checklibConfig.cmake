# The installed checker library: checklib::strict (reading past the end of a file is a failure of
# the check) and checklib::counting (every character taken is counted), and checklib::strutil.
# Each brings its include directory, C++20 and the CHECKLIB_COUNTING definition its headers need.
# checklib_add_checker and checklib_add_validator build a checker for every testing system and an
# input validator, each with its one-file source (see checklibPrograms.cmake); the Windows
# toolchain file mingw-w64.cmake lies beside this file.
include(${CMAKE_CURRENT_LIST_DIR}/checklibTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/checklibSources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/checklibPrograms.cmake)
