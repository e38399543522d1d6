# What `cmake --install` puts in place, and the Debian packages `cpack -G DEB` makes:
#   game    — bin/stackpop, libexec/stackpop/stackpop-window, share/stackpop (the assets), a desktop entry and an icon;
#   tessaro — the library for other programs: headers, static libraries, a CMake
#             package (find_package(Tessaro [COMPONENTS Core Tessaro Preferences]) →
#             Tessaro::Core, Tessaro::Tessaro, Tessaro::Preferences) and the
#             pkg-config files tessaro-core.pc and tessaro.pc.
# Tessaro stands on the engine layer (Tessaro::Platform), so both install together.

set(tessaro_include_dir ${CMAKE_INSTALL_INCLUDEDIR}/tessaro)
set(tessaro_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tessaro)

target_include_directories(platform INTERFACE $<INSTALL_INTERFACE:${tessaro_include_dir}>)
install(TARGETS platform platform_preferences tessaro_core tessaro EXPORT TessaroTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT tessaro)
foreach(folder Platform Tessaro)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/${folder} DESTINATION ${tessaro_include_dir}
    COMPONENT tessaro FILES_MATCHING PATTERN "*.h")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/Resources/FemaleNames.txt ${PROJECT_SOURCE_DIR}/assets/Resources/MaleNames.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaro COMPONENT tessaro)
install(EXPORT TessaroTargets NAMESPACE Tessaro:: DESTINATION ${tessaro_cmake_dir} COMPONENT tessaro)

include(CMakePackageConfigHelpers)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TessaroConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TessaroConfig.cmake INSTALL_DESTINATION ${tessaro_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TessaroConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TessaroConfig.cmake ${PROJECT_BINARY_DIR}/TessaroConfigVersion.cmake
  DESTINATION ${tessaro_cmake_dir} COMPONENT tessaro)

# The .pc file finds its prefix from where it lies, so an installed tree can move.
file(RELATIVE_PATH tessaro_pc_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
# No trailing slash: the paths below are handed to the compiler bare, where "//" would start a comment.
string(REGEX REPLACE "/+$" "" tessaro_pc_prefix "${tessaro_pc_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/tessaro.pc.in ${PROJECT_BINARY_DIR}/tessaro.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/tessaro-core.pc.in ${PROJECT_BINARY_DIR}/tessaro-core.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tessaro.pc ${PROJECT_BINARY_DIR}/tessaro-core.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT tessaro)

if(STACKPOP_GAME)
  install(TARGETS stackpop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
  install(TARGETS stackpop-window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/stackpop COMPONENT game)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stackpop COMPONENT game)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/stackpop.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/stackpop.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
endif()

# cpack -G DEB: one package per component, their library dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME stackpop)
set(CPACK_PACKAGE_VENDOR "Stackpop")
set(CPACK_PACKAGE_CONTACT "Stackpop developers <developers@stackpop.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME stackpop)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_TESSARO_PACKAGE_NAME libtessaro-dev)
set(CPACK_DEBIAN_TESSARO_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TESSARO_PACKAGE_DEPENDS "libsqlite3-dev, nlohmann-json3-dev")
set(CPACK_COMPONENT_GAME_DESCRIPTION "Stackpop, a colour-stacking puzzle game: window, terminal and headless play")
set(CPACK_COMPONENT_TESSARO_DESCRIPTION "Tessaro: reactive values, persistence, pooling, easing, ranges and geometry for C++20")
if(STACKPOP_GAME)
  set(CPACK_COMPONENTS_ALL game tessaro)
else()
  set(CPACK_COMPONENTS_ALL tessaro)
endif()
include(CPack)
