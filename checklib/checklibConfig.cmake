# The installed checker library: checklib::strict (reading past the end of a file is a failure of
# the check) and checklib::counting (every character taken is counted), and checklib::strutil.
# Each brings its include directory, C++20 and the CHECKLIB_COUNTING definition its headers need.
include(${CMAKE_CURRENT_LIST_DIR}/checklibTargets.cmake)
