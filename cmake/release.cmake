# What a release carries besides the programs and the library: the manual pages, the documents,
# the examples, and the archives that cpack makes from the installed tree. Everything installed
# goes into every archive, so a program added with add_program is packed with no word here.
# Included by the top CMakeLists.txt after the programs.

set(CHECKERS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/contest-checkers)
install(FILES README.md LICENSE CHANGELOG.md docs/writing-a-checker.md
        DESTINATION ${CHECKERS_DOC_DIR})
# The example tests, the script that runs them with the installed programs, the script that
# remakes their jury files with the installed tools, and the checker built on the library.
install(DIRECTORY examples/factor examples/formula examples/wordlist
        DESTINATION ${CHECKERS_DOC_DIR}/examples)
install(PROGRAMS examples/check examples/make
        DESTINATION ${CHECKERS_DOC_DIR}/examples)

set(CPACK_PACKAGE_NAME contest-checkers)
set(CPACK_PACKAGE_VENDOR "the contest checkers authors")
set(CPACK_PACKAGE_CONTACT "the contest checkers authors")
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
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "The checkers judge a contestant's output and end with a verdict in the conventions of\n several testing systems; the jury tools make the tests' answer files and reference outputs.")
endif()
include(CPack)
