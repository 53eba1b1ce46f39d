# The problem packages, a build product: examples/make-packages writes <build>/packages/ (kattis/,
# cms/, dmoj/, ejudge/) from this build's jury tools, one-file sources and CMS programs, and the
# install puts them under the documents' examples/packages/, so every archive carries them. Their
# statements need pdflatex: without it the build makes no packages and says why, and with
# CHECKERS_REQUIRE_PACKAGES (the release preset's) it stops instead, so that no archive ships a
# package without its statement. Included by the top CMakeLists.txt after the programs.

option(CHECKERS_REQUIRE_PACKAGES "Stop when the problem packages cannot be made" OFF)
find_program(CHECKERS_PDFLATEX pdflatex)
set(CHECKERS_PACKAGES_DIR ${CMAKE_BINARY_DIR}/packages)
set(CHECKERS_PACKAGES OFF)
if(NOT CHECKERS_PDFLATEX)
  set(why "pdflatex, which makes their statements, is not installed (.ci/deps installs it with the fonts they need)")
  if(CHECKERS_REQUIRE_PACKAGES)
    message(FATAL_ERROR "The problem packages cannot be made: ${why}")
  endif()
  message(WARNING "No problem packages are made: ${why}")
else()
  set(CHECKERS_PACKAGES ON)
  set(examples ${PROJECT_SOURCE_DIR}/examples)
  set(programs factorjury formulajury)
  set(sources)
  foreach(checker factorcheck formulacheck)
    # The CMS tasks' checker is the Linux program: a Windows build's tasks carry none.
    if(NOT WIN32)
      list(APPEND programs ${checker}-cms)
    endif()
  endforeach()
  foreach(name factorcheck formulacheck factorvalidator formulavalidator)
    list(APPEND sources ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}-single.cpp)
  endforeach()
  set(program_files)
  foreach(program ${programs})
    list(APPEND program_files $<TARGET_FILE:${program}>)
  endforeach()
  file(GLOB statements ${examples}/statements/*.tex)
  file(GLOB_RECURSE tests ${examples}/factor/* ${examples}/formula/*)
  set(stamp ${CMAKE_BINARY_DIR}/packages.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E env RUNNER=${CMAKE_CROSSCOMPILING_EMULATOR}
            sh ${examples}/make-packages ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} ${CHECKERS_PACKAGES_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${examples}/make-packages ${examples}/make-statement ${statements} ${tests}
            ${sources} ${program_files}
    COMMENT "Making the problem packages in ${CHECKERS_PACKAGES_DIR}" VERBATIM)
  add_custom_target(packages ALL DEPENDS ${stamp})
  add_dependencies(packages ${programs} factorcheck_single formulacheck_single
                   factorvalidator_single formulavalidator_single)

  # A CMS task's check/checker is a copy of a program of bin/: installed, it is a relative link to
  # the installed program instead (in the .deb /usr/bin/<checker>-cms), which the tree's archive
  # keeps as a link too.
  install(DIRECTORY ${CHECKERS_PACKAGES_DIR}/ DESTINATION ${CHECKERS_DOC_DIR}/examples/packages
          USE_SOURCE_PERMISSIONS PATTERN check EXCLUDE)
  if(NOT WIN32)
    foreach(checker factorcheck formulacheck)
      string(REGEX REPLACE "check$" "" problem ${checker})
      install(CODE "
        set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
        # A prefix given relative to the folder cmake --install runs in (--prefix DIR).
        get_filename_component(prefix \"\${prefix}\" ABSOLUTE)
        set(dir \"\${prefix}/${CHECKERS_DOC_DIR}/examples/packages/cms/${problem}/check\")
        file(RELATIVE_PATH target \"\${dir}\" \"\${prefix}/${CMAKE_INSTALL_BINDIR}/${checker}-cms\")
        file(MAKE_DIRECTORY \"\${dir}\")
        file(CREATE_LINK \"\${target}\" \"\${dir}/checker\" SYMBOLIC)
        message(STATUS \"Installing: \${dir}/checker -> \${target}\")")
    endforeach()
endif()
endif()
