# The Debian package, built by `cpack -G DEB` (or scripts/package) from the install
# rules in Install.cmake.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnelstone)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quarnelstone")
set(CPACK_PACKAGE_CONTACT "Quarnelstone maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for microcontroller EEPROM images in Intel HEX files")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME_DEFAULT_IS_DEBIAN ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

# CPack prepends the summary as the first line; each line here becomes one line of
# the extended description, "." stands for an empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quarnelstone shows and edits the EEPROM image of a microcontroller, kept as an
Intel HEX file of up to 4096 bytes. It shows the image as regenerated Intel HEX
text and as a paged table of typed, named variables (8, 16 or 32 bits, signed or
not, either byte order), edits values in place and saves the image again.
Variable names and types are kept in format files of their own.
.
The package also holds quarnelstone-cli, a batch tool that reads, patches and
rewrites images in scripts and build pipelines, and example files.
The user interface is German.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The library packages and their lowest versions come from the executables
# themselves (dpkg-shlibdeps, from dpkg-dev), so the list is the one the build needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialog buttons in German; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# For Wayland sessions; otherwise the program runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

# No maintainer scripts: the triggers of desktop-file-utils, shared-mime-info, the
# hicolor icon cache and man-db rebuild their databases when the files arrive and go.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
