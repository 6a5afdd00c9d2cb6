# The `docs` target: the API reference in build/docs/html, made by Doxygen from
# the installed headers (the same internal list as cmake/LumoraInstall.cmake
# leaves them out) and the guide in docs/. Any Doxygen warning fails it.
# Without Doxygen there is no such target and the docs test skips.
find_package(Doxygen)
if(NOT DOXYGEN_FOUND)
  return()
endif()

set(LUMORA_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
file(GLOB lumora_docs_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
list(SORT lumora_docs_pages)
set(lumora_docs_input ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/grid
    ${PROJECT_BINARY_DIR}/include/platform/base/Version.h ${lumora_docs_pages})
# Installed only because Table.h includes them: a program does not use them.
set(lumora_docs_exclude ${PROJECT_SOURCE_DIR}/platform/data/cursor
    ${PROJECT_SOURCE_DIR}/platform/data/engines ${PROJECT_SOURCE_DIR}/platform/widgets/glyphs)
foreach(header IN LISTS lumora_internal_headers)
  get_filename_component(path ${PROJECT_SOURCE_DIR}/platform/${header} ABSOLUTE)
  list(APPEND lumora_docs_exclude ${path})
endforeach()
# Doxygen lists are separated by blanks; quoting keeps a path with blanks whole.
list(JOIN lumora_docs_input "\" \"" LUMORA_DOCS_INPUT)
list(JOIN lumora_docs_exclude "\" \"" LUMORA_DOCS_EXCLUDE)
set(LUMORA_DOCS_INPUT "\"${LUMORA_DOCS_INPUT}\"")
set(LUMORA_DOCS_EXCLUDE "\"${LUMORA_DOCS_EXCLUDE}\"")

configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${LUMORA_DOCS_OUTPUT}/Doxyfile @ONLY)
add_custom_target(docs
  COMMAND Doxygen::doxygen ${LUMORA_DOCS_OUTPUT}/Doxyfile
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Building the API reference in ${LUMORA_DOCS_OUTPUT}/html"
  VERBATIM)
