# What a release carries besides the programs and the library: the manual pages, the documents,
# the examples, and the archives that cpack makes from the installed tree. Everything installed
# goes into every archive, so a program added with add_program is packed with no word here.
# Included by the top CMakeLists.txt after the programs.

set(CHECKERS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/contest-checkers)
install(FILES README.md LICENSE CHANGELOG.md docs/writing-a-checker.md
        DESTINATION ${CHECKERS_DOC_DIR})
# The example tests, the script that runs them with the installed programs, the script that
# remakes their jury files with the installed tools, and the checker and the input validator
# built on the library.
install(DIRECTORY examples/factor examples/formula examples/wordlist examples/validator
        DESTINATION ${CHECKERS_DOC_DIR}/examples)
install(PROGRAMS examples/check examples/make
        DESTINATION ${CHECKERS_DOC_DIR}/examples)

set(CHECKERS_MAINTAINER "Contest checkers maintainers <contest-checkers@example.org>" CACHE STRING
    "The Debian package's maintainer, as NAME <ADDRESS>")
if(NOT WIN32)
  # What a Debian package holds beside the documents: the copyright file (the licence under a
  # header naming the package), the package's changelog in Debian's form, compressed, and the
  # override of the one lintian report the package means: its programs are linked statically, so
  # that the same files run on any Linux machine.
  set(debian ${CMAKE_BINARY_DIR}/debian)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  file(WRITE ${debian}/copyright
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: contest-checkers\n\nFiles: *\nCopyright: the contest checkers authors\n"
       "License: MIT\n")
  string(REGEX REPLACE "\n+$" "" licence "${licence}")
  string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
  string(REGEX REPLACE "\n" "\n " licence "${licence}")
  file(APPEND ${debian}/copyright " ${licence}\n")
  string(TIMESTAMP changelogDate "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(WRITE ${debian}/changelog
       "contest-checkers (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
       "  * Release ${PROJECT_VERSION}; its changes are in CHANGELOG.md.\n\n"
       " -- ${CHECKERS_MAINTAINER}  ${changelogDate}\n")
  file(WRITE ${debian}/contest-checkers "contest-checkers: statically-linked-binary [usr/bin/*]\n")
  find_program(CHECKERS_GZIP gzip REQUIRED)
  add_custom_command(OUTPUT ${debian}/changelog.gz
                     COMMAND ${CHECKERS_GZIP} -9nf -k ${debian}/changelog DEPENDS ${debian}/changelog
                     VERBATIM)
  add_custom_target(debian_changelog ALL DEPENDS ${debian}/changelog.gz)
  install(FILES ${debian}/copyright ${debian}/changelog.gz DESTINATION ${CHECKERS_DOC_DIR})
  install(FILES ${debian}/contest-checkers DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
endif()

set(CPACK_PACKAGE_NAME contest-checkers)
set(CPACK_PACKAGE_VENDOR "the contest checkers authors")
set(CPACK_PACKAGE_CONTACT "${CHECKERS_MAINTAINER}")
# The programs are packed without their symbols; the build folder keeps them for debugging.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Checkers for two contest problems, their jury tools and the checker library")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_CHECKSUM SHA256)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME contest-checkers-${PROJECT_VERSION}-windows-x86_64)
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_PACKAGE_FILE_NAME contest-checkers-${PROJECT_VERSION}-linux-x86_64)
  # The programs are static: the package depends on nothing. Its files go under /usr.
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_FILE_NAME contest-checkers_${PROJECT_VERSION}_amd64.deb)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CHECKERS_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "The checkers judge a contestant's output and end with a verdict in the\n conventions of several testing systems; the jury tools make the tests'\n answer files and reference outputs.")
endif()
include(CPack)
