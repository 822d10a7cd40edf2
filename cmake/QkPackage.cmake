# make install and make package. Programs go to bin/, their shared file
# (the default colour file) to share/qk-sales/, the manual pages to
# share/man/man1/ (man/CMakeLists.txt), the package's copyright and change
# log and the pages of the reference manual as text to share/doc/qk-sales/.

# The programs of the system; the build's helpers stay in the build tree.
set(qk_installed_programs qkmkt qksuite qkprint huepick qkmanual qkupgrade12 qkupgrade13)
foreach(program ${qk_installed_programs})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${QK_BIN_DIR})
  endif()
endforeach()

# qksuite finds the shared files relative to its own folder.
target_compile_definitions(qk_suite PRIVATE QK_SHARED_FROM_PROGRAMS="${QK_SHARED_FROM_PROGRAMS}")
if(TARGET qk_shared_files)
  install(FILES ${QK_BUILD_SHARED_DIR}/QKMKT.CLR DESTINATION ${QK_SHARED_DIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/manual/pages/ DESTINATION ${QK_DOC_DIR}/manual FILES_MATCHING PATTERN "*.txt")

# The change log's latest entry carries the project's version.
configure_file(${CMAKE_SOURCE_DIR}/cmake/package/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(qk_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${qk_changelog}
  COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${CMAKE_BINARY_DIR}/changelog ${qk_changelog}
  DEPENDS ${CMAKE_BINARY_DIR}/changelog
  VERBATIM)
add_custom_target(qk_changelog ALL DEPENDS ${qk_changelog})
install(FILES ${CMAKE_SOURCE_DIR}/cmake/package/copyright ${qk_changelog} DESTINATION ${QK_DOC_DIR})

# The Debian package: qk-sales_VERSION_ARCH.deb. Its dependencies on the
# shared libraries (libc, libstdc++, ncurses, cairo and fontconfig) are
# read from the programs by dpkg-shlibdeps; the font the print filter draws
# with is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qk-sales)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A placeholder address (the reserved .example domain) until the project
# names its maintainer.
set(CPACK_PACKAGE_CONTACT "QK developers <dev@qk-sales.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode sales module for small manufacturers")
# The summary above is the first line of the package's description; CPack
# indents these lines and marks the empty one as a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A full-screen, menu-driven sales module for Linux terminals: customers,
salespersons, marketing accounts, tax and terms codes, volume discounts,
sales orders from opening to shipping and history, with inquiry screens,
reports and commissions, on the fixed-length record files of the suite it
belongs to.

The package holds the module (qkmkt), its colour selection program
(huepick), its reference manual (qkmanual), the upgrades of the data of
earlier releases (qkupgrade12, qkupgrade13), a print filter that renders
the printer's ESC/P bytes to PDF (qkprint), and qksuite, which sets up a
company's own installation.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_STRIP_FILES ON)
# Directories 0755 and files 0644 (programs 0755) whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
