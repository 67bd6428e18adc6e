# What `make install` and the Debian package put on the machine: the program,
# its menu entry, icons, file types, thumbnailer and help page. The program
# finds its data in PREFIX/share/signwright, relative to PREFIX/bin.
include(GNUInstallDirs)

# The hicolor PNG sizes are rendered from our SVG by our own tool at build time.
set(SW_ICON_SIZES 16 22 24 32 48 64 128 256)
set(SW_ICON_SVG ${CMAKE_SOURCE_DIR}/src/ui/resources/signwright.svg)
set(SW_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_executable(make_icons tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE Qt6::Gui Qt6::Svg sw_options)
set(icon_files "")
foreach(size IN LISTS SW_ICON_SIZES)
  list(APPEND icon_files ${SW_ICON_DIR}/${size}x${size}/apps/signwright.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND make_icons ${SW_ICON_SVG} ${SW_ICON_DIR} ${SW_ICON_SIZES}
  DEPENDS make_icons ${SW_ICON_SVG}
  COMMENT "Rendering the application icon sizes" VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${icon_files})

install(TARGETS signwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(SW_SHARE ${CMAKE_INSTALL_DATAROOTDIR})
install(FILES desktop/signwright.desktop DESTINATION ${SW_SHARE}/applications)
install(FILES desktop/signwright-mime.xml DESTINATION ${SW_SHARE}/mime/packages RENAME signwright.xml)
install(FILES desktop/signwright.thumbnailer DESTINATION ${SW_SHARE}/thumbnailers)
install(FILES ${SW_ICON_SVG} DESTINATION ${SW_SHARE}/icons/hicolor/scalable/apps)
foreach(size IN LISTS SW_ICON_SIZES)
  install(FILES ${SW_ICON_DIR}/${size}x${size}/apps/signwright.png
          DESTINATION ${SW_SHARE}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The help page and the pictures it shows.
install(FILES docs/help.html docs/screenshot-1920x1080.png docs/screenshot-1280x760.png
        DESTINATION ${SW_SHARE}/signwright)

# A `make install` straight onto a machine refreshes the desktop's caches; a
# staged install (DESTDIR, the Debian package) leaves that to the packaging
# system, whose triggers do it on the target machine.
install(CODE [[
  set(share "${CMAKE_INSTALL_PREFIX}/share")
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    set(share "")
  endif()
  find_program(sw_update_mime update-mime-database)
  find_program(sw_update_desktop update-desktop-database)
  find_program(sw_update_icons gtk-update-icon-cache)
  if(share AND sw_update_mime)
    execute_process(COMMAND ${sw_update_mime} "${share}/mime")
  endif()
  if(share AND sw_update_desktop)
    execute_process(COMMAND ${sw_update_desktop} -q "${share}/applications")
  endif()
  if(share AND sw_update_icons AND EXISTS "${share}/icons/hicolor/index.theme")
    execute_process(COMMAND ${sw_update_icons} -q -t "${share}/icons/hicolor")
  endif()
]])

# The Debian package (`make package`). Its dependencies are the run-time
# packages tools/bootstrap lists, so the build machine and the package agree.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tools/bootstrap --runtime
                OUTPUT_VARIABLE sw_runtime_packages RESULT_VARIABLE sw_runtime_status)
if(NOT sw_runtime_status EQUAL 0)
  message(FATAL_ERROR "tools/bootstrap --runtime failed: the package's dependencies are unknown")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/tools/bootstrap ${CMAKE_SOURCE_DIR}/tools/packages.txt
             ${CMAKE_SOURCE_DIR}/src/fonts/font_substitutes.tsv)
string(STRIP "${sw_runtime_packages}" sw_runtime_packages)
string(REPLACE "\n" ", " SW_DEB_DEPENDS "${sw_runtime_packages}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME signwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Moru Design")
set(CPACK_PACKAGE_CONTACT "Signwright developers <signwright@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for restaurant menu boards")
set(CPACK_PACKAGE_DESCRIPTION "A board is a background photo covered by a grid of strips, each one menu \
item with its name, description, prices with calories, a picture and a colour box. Signwright edits layout \
packages (*_LAYOUT.TABLOR) and writes the full-resolution image for the shop's TV, or prints the board.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${SW_DEB_DEPENDS}")
set(CPACK_STRIP_FILES ON)
include(CPack)
