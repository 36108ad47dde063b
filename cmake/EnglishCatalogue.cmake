# Embeds translations/core/*.json in the core as text, so that the batch tool carries its
# English without files to install beside it. Each edit of a catalogue reconfigures.
function(quarnelstone_english_catalogue target)
    file(GLOB catalogues CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/core/*.json)
    list(SORT catalogues)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogues})
    set(texts "")
    list(LENGTH catalogues count)
    foreach(catalogue IN LISTS catalogues)
        file(READ ${catalogue} text)
        string(APPEND texts "    R\"qs_catalogue(${text})qs_catalogue\",\n")
    endforeach()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/EnglishCatalogues.cpp)
    set(content "// Made by cmake/EnglishCatalogue.cmake from translations/core; do not edit.\n#include <cstddef>\n\nextern const char* const kEnglishCatalogues[];\nextern const std::size_t kEnglishCatalogueCount;\n\nconst char* const kEnglishCatalogues[] = {\n${texts}    nullptr,\n};\nconst std::size_t kEnglishCatalogueCount = ${count};\n")
    # Written only when changed, so a reconfigure does not rebuild the core.
    file(CONFIGURE OUTPUT ${source} CONTENT "${content}" @ONLY)
    target_sources(${target} PRIVATE ${source})
endfunction()
