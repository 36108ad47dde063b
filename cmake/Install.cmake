# Where `cmake --install` and the package put things: the standard places under the
# prefix, so the desktop finds the program, its file type and its icons, and `man`
# finds both pages.
include(GNUInstallDirs)

set(QUARNELSTONE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quarnelstone)
set(QUARNELSTONE_ICON_DIR ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)

install(TARGETS quarnelstone-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The tool's helper for ELF files, which it finds relative to itself (cli/CMakeLists.txt);
# no command of its own for PATH.
install(TARGETS quarnelstone-cli-elf RUNTIME DESTINATION ${QUARNELSTONE_ELF_HELPER_DIR})

# Debian wants manual pages compressed, without a time stamp in the gzip header, so
# the same page gives the same package.
set(QUARNELSTONE_MAN_PAGES quarnelstone-cli.1)
if(QUARNELSTONE_GUI)
    list(APPEND QUARNELSTONE_MAN_PAGES quarnelstone.1)
endif()
set(QUARNELSTONE_COMPRESSED_MAN_PAGES)
foreach(page IN LISTS QUARNELSTONE_MAN_PAGES)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(
        OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/man/${page} > ${compressed}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/man/${page}
        COMMENT "Compressing man page ${page}"
        VERBATIM)
    list(APPEND QUARNELSTONE_COMPRESSED_MAN_PAGES ${compressed})
endforeach()
add_custom_target(quarnelstone_man_pages ALL DEPENDS ${QUARNELSTONE_COMPRESSED_MAN_PAGES})
install(FILES ${QUARNELSTONE_COMPRESSED_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES
    examples/calibration.hex
    examples/calibration.HexFormat
    examples/calibration.HexLayout
    examples/damaged.hex
    examples/cut.hex
    examples/firmware.hex
    examples/factory.hex
    examples/sensor-firmware.c
    examples/sensor-firmware.elf
    examples/calibration-v2.HexFormat
    examples/calibration-v2.HexLayout
    examples/factory-v2.hex
    examples/sensor-firmware-v2.c
    examples/sensor-firmware-v2.elf
    DESTINATION ${QUARNELSTONE_DOC_DIR}/examples)
# Debian's machine-readable copyright file; the licence text itself lies in
# /usr/share/common-licenses on every Debian system, so the package does not repeat it.
install(FILES cmake/copyright DESTINATION ${QUARNELSTONE_DOC_DIR})
install(FILES README.md docs/cli.md docs/layout.md docs/layout.schema.json docs/layout-example.HexLayout
        DESTINATION ${QUARNELSTONE_DOC_DIR})

if(QUARNELSTONE_GUI)
    install(TARGETS quarnelstone RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    foreach(size 16 24 32 48 64 96)
        install(FILES res/icons/quarnelstone-${size}.png
            DESTINATION ${QUARNELSTONE_ICON_DIR}/${size}x${size}/apps
            RENAME quarnelstone.png)
    endforeach()
    foreach(size 16 32 64)
        install(FILES res/icons/document-${size}.png
            DESTINATION ${QUARNELSTONE_ICON_DIR}/${size}x${size}/mimetypes
            RENAME quarnelstone-document.png)
    endforeach()

    # The system-wide desktop entry and file type. The program writes a per-user copy
    # of its own at start; these make it known before the first start and to every
    # user, with Exec found through PATH.
    install(FILES cmake/desktop/quarnelstone.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
    install(FILES cmake/desktop/quarnelstone.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
    install(FILES cmake/desktop/quarnelstone.svg DESTINATION ${QUARNELSTONE_ICON_DIR}/scalable/apps)
    install(FILES cmake/desktop/quarnelstone-document.svg
        DESTINATION ${QUARNELSTONE_ICON_DIR}/scalable/mimetypes)

    # The same pages the program shows in its help window, for reading in a browser.
    install(DIRECTORY res/help/ DESTINATION ${QUARNELSTONE_DOC_DIR}/html
        FILES_MATCHING PATTERN "*.html" PATTERN "*.css")
endif()
