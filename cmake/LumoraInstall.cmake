# `cmake --install` puts the headers (under include/lumora, so programs keep
# writing "grid/Lumora.h" and "platform/..."), the static libraries, the CMake
# package Lumora (targets Lumora::grid, Lumora::platform, Lumora::<layer>) and
# lumora.pc for pkg-config in place. Both packages are relocatable: they find
# the rest of the install relative to themselves.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(LUMORA_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/lumora)
set(LUMORA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Lumora)
set(LUMORA_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Most dependent first: the order the linker needs them in.
set(lumora_libraries lumora_grid lumora_widgets lumora_ui lumora_graphics lumora_data
    lumora_streaming lumora_base)
set(lumora_installed "")
set(lumora_pc_libs "")
foreach(library IN LISTS lumora_libraries)
  if(TARGET ${library})
    list(APPEND lumora_installed ${library})
    get_target_property(kind ${library} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      string(APPEND lumora_pc_libs " -l${library}")
    endif()
  endif()
endforeach()

# A sanitized library needs the sanitizer runtime in every program using it.
if(LUMORA_SANITIZE)
  set(lumora_sanitize_link -fsanitize=address,undefined)
  target_link_options(lumora_base INTERFACE $<INSTALL_INTERFACE:${lumora_sanitize_link}>)
  string(APPEND lumora_pc_libs " ${lumora_sanitize_link}")
endif()

install(TARGETS ${lumora_installed} lumora_platform EXPORT LumoraTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${LUMORA_INSTALL_INCLUDEDIR})
# The headers a program includes: the grid, the widgets, forms, data sets and
# the application, with what they include. The backends' and engines'
# internals stay in the tree; the package test builds a program that includes
# every installed header, so a public header that needs one of these fails it.
set(lumora_internal_headers
    base/EmbeddedFile.h base/TextUtils.h
    graphics/DeviceContext.h graphics/FontEngine.h graphics/TextRender.h
    ui/DisplayProbe.h ui/HeadlessBackend.h ui/HintWindow.h ui/Input.h ui/MenuLoop.h
    ui/MenuWindow.h ui/Sdl2FrameHints.h
    ui/accessibility/AccessibleBridge.h ui/accessibility/AtkObjects.h ui/accessibility/GLibPump.h
    data/LocateMatch.h data/engines/PgConnectionString.h data/engines/PgDatabase.h
    data/engines/PgStatement.h data/engines/SqliteDatabase.h
    streaming/FormParser.h streaming/FormPrinter.h streaming/Lexer.h
    widgets/formats/CodePage.h widgets/formats/RtfReader.h
    ../grid/LumoraSearch.h)
set(lumora_header_excludes "")
foreach(header IN LISTS lumora_internal_headers)
  get_filename_component(path ${PROJECT_SOURCE_DIR}/platform/${header} ABSOLUTE)
  list(APPEND lumora_header_excludes REGEX "^${path}$" EXCLUDE)
endforeach()
install(DIRECTORY platform grid DESTINATION ${LUMORA_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h" PATTERN "glyphs" EXCLUDE ${lumora_header_excludes})
install(FILES ${PROJECT_BINARY_DIR}/include/platform/base/Version.h
        DESTINATION ${LUMORA_INSTALL_INCLUDEDIR}/platform/base)

install(EXPORT LumoraTargets NAMESPACE Lumora:: DESTINATION ${LUMORA_INSTALL_CMAKEDIR})
configure_package_config_file(cmake/LumoraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/LumoraConfig.cmake INSTALL_DESTINATION ${LUMORA_INSTALL_CMAKEDIR})
# 0.x: a minor step may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/LumoraConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/LumoraConfig.cmake
              ${PROJECT_BINARY_DIR}/LumoraConfigVersion.cmake
        DESTINATION ${LUMORA_INSTALL_CMAKEDIR})

file(RELATIVE_PATH lumora_pc_to_prefix /${LUMORA_INSTALL_PKGCONFIGDIR} /)
string(REGEX REPLACE "/$" "" lumora_pc_to_prefix "${lumora_pc_to_prefix}")
configure_file(cmake/lumora.pc.in ${PROJECT_BINARY_DIR}/lumora.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lumora.pc DESTINATION ${LUMORA_INSTALL_PKGCONFIGDIR})
