# Keeps a program's --help and its manual page from drifting apart: every option that one names
# (a word "--name", its value after "=" aside) the other names too.
#   cmake -DPROGRAM=path -DPAGE=path.1 [-DRUNNER=command] -P help-matches-page.cmake
foreach(var PROGRAM PAGE)
  if(NOT ${var})
    message(FATAL_ERROR "help-matches-page.cmake: ${var} is not set")
  endif()
endforeach()

execute_process(COMMAND ${RUNNER} ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help ended with ${code}")
endif()
file(READ ${PAGE} page)
string(REPLACE "\\-" "-" page "${page}")  # roff's hyphen

function(options_of text out)
  string(REGEX MATCHALL "--[a-z][a-z-]*" found "${text}")
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
options_of("${help}" inHelp)
options_of("${page}" inPage)
if(NOT inHelp)
  message(FATAL_ERROR "${PROGRAM} --help names no option")
endif()

set(onlyHelp ${inHelp})
list(REMOVE_ITEM onlyHelp ${inPage})
set(onlyPage ${inPage})
list(REMOVE_ITEM onlyPage ${inHelp})
if(onlyHelp OR onlyPage)
  message(FATAL_ERROR "--help and ${PAGE} differ: only in --help: ${onlyHelp}; "
                      "only in the page: ${onlyPage}")
endif()
message(STATUS "both name: ${inHelp}")
