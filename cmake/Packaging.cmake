# Install rules and the two Debian packages, made by CPack's DEB generator (scripts/package):
#
#   kestra        the client: <tree>/kst/kestra (its program folder, with chat.txt) and the
#                 sound folders beside it, <tree>/common/{music,dhg,pk,tianjin}; the sprites
#                 and the window art are compiled into the program; the web panel's module
#                 beside the program; the manual page kestra(6)
#   kestra-tools  the reference server and lobby in <tree>/bin, and a desktop entry (with its
#                 AppStream file and icons, hicolor, 16 to 256 pixels and scalable) that
#                 starts a game against three bots through <tree>/bin/kestra-play, which
#                 <prefix>/games/kestra-play links to; the manual page kestra-play(6)
#
# <tree> is <prefix>/lib/kestra: the dist/ tree of a build, so the client finds its sounds one
# level above its program folder and the lobby finds the client at ../kst/kestra, as in dist/.
# The rules that install the programs and the sounds sit where those are defined (component
# "client" or "tools"); this file adds the Debian files and the package settings.

set(KESTRA_INSTALL_DIR "lib/kestra" CACHE STRING
    "Folder of the runnable tree (kst/, common/, bin/) under the install prefix")

set(_kestra_packaging "${PROJECT_SOURCE_DIR}/packaging")
set(_kestra_packaging_out "${PROJECT_BINARY_DIR}/packaging")
# Paths the launcher and the desktop entry name once installed.
set(KESTRA_INSTALLED_TREE "${CMAKE_INSTALL_PREFIX}/${KESTRA_INSTALL_DIR}")

# The Debian version is the changelog's latest entry, as Debian's own tools read it.
file(STRINGS "${_kestra_packaging}/changelog" _kestra_changelog_head LIMIT_COUNT 1)
if(NOT _kestra_changelog_head MATCHES "^kestra \\(([0-9][0-9.]*)-([0-9A-Za-z.+~]+)\\) ")
  message(FATAL_ERROR "packaging/changelog: the first line must read 'kestra (VERSION-REVISION) ...'")
endif()
set(KESTRA_DEB_UPSTREAM "${CMAKE_MATCH_1}")
set(KESTRA_DEB_REVISION "${CMAKE_MATCH_2}")
# The release date of the AppStream file is the latest entry's date, as YYYY-MM-DD.
file(STRINGS "${_kestra_packaging}/changelog" _kestra_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT _kestra_changelog_trailer MATCHES " ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the first entry's trailer has no date")
endif()
set(_kestra_day "${CMAKE_MATCH_1}")
set(_kestra_year "${CMAKE_MATCH_3}")
set(_kestra_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _kestra_months "${CMAKE_MATCH_2}" _kestra_month)
math(EXPR _kestra_month "${_kestra_month} + 1")
if(_kestra_month LESS 10)
  set(_kestra_month "0${_kestra_month}")
endif()
if(_kestra_day LESS 10)
  set(_kestra_day "0${_kestra_day}")
endif()
set(KESTRA_RELEASE_DATE "${_kestra_year}-${_kestra_month}-${_kestra_day}")
if(NOT KESTRA_DEB_UPSTREAM STREQUAL PROJECT_VERSION)
  message(WARNING "packaging/changelog names version ${KESTRA_DEB_UPSTREAM}, the project "
                  "${PROJECT_VERSION}: add a changelog entry for the new version")
endif()
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${_kestra_packaging}/changelog" "${_kestra_packaging}/kestra-play.in"
             "${_kestra_packaging}/kestra.desktop.in" "${_kestra_packaging}/kestra.metainfo.xml.in"
             "${_kestra_packaging}/man/kestra.6"
             "${_kestra_packaging}/man/kestra-play.6" "${PROJECT_SOURCE_DIR}/tools/lib/runlogs.sh")

# Debian wants the changelog compressed at the highest level and without a time stamp.
file(MAKE_DIRECTORY "${_kestra_packaging_out}")
execute_process(
  COMMAND gzip -9 -n -c "${_kestra_packaging}/changelog"
  OUTPUT_FILE "${_kestra_packaging_out}/changelog.Debian.gz"
  RESULT_VARIABLE _kestra_gzip)
if(NOT _kestra_gzip EQUAL 0)
  message(FATAL_ERROR "cannot compress packaging/changelog (gzip: ${_kestra_gzip})")
endif()
# The launcher carries the helper that keeps the last runs' logs, as tools/play.sh sources it.
file(READ "${PROJECT_SOURCE_DIR}/tools/lib/runlogs.sh" KESTRA_RUN_LOGS)
configure_file("${_kestra_packaging}/kestra-play.in" "${_kestra_packaging_out}/kestra-play" @ONLY)
configure_file("${_kestra_packaging}/kestra.desktop.in" "${_kestra_packaging_out}/kestra.desktop"
               @ONLY)
configure_file("${_kestra_packaging}/kestra.metainfo.xml.in"
               "${_kestra_packaging_out}/org.example.kestra.metainfo.xml" @ONLY)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Each package carries its own copyright file and changelog.
foreach(_kestra_component IN ITEMS client tools)
  set(_kestra_package kestra)
  if(_kestra_component STREQUAL "tools")
    set(_kestra_package kestra-tools)
  endif()
  install(FILES "${_kestra_packaging}/copyright" "${_kestra_packaging_out}/changelog.Debian.gz"
          DESTINATION share/doc/${_kestra_package} COMPONENT ${_kestra_component})
  if(EXISTS "${_kestra_packaging}/lintian/${_kestra_package}")
    install(FILES "${_kestra_packaging}/lintian/${_kestra_package}"
            DESTINATION share/lintian/overrides COMPONENT ${_kestra_component})
  endif()
endforeach()

install(PROGRAMS "${_kestra_packaging_out}/kestra-play"
        DESTINATION ${KESTRA_INSTALL_DIR}/bin COMPONENT tools)
# On the PATH of a user, where Debian keeps games: a link to the launcher in the tree.
file(CREATE_LINK "../${KESTRA_INSTALL_DIR}/bin/kestra-play" "${_kestra_packaging_out}/kestra-play.link"
     SYMBOLIC)
install(FILES "${_kestra_packaging_out}/kestra-play.link" DESTINATION games RENAME kestra-play
        COMPONENT tools)
# The manual pages, section 6, compressed as Debian wants them.
foreach(_kestra_man IN ITEMS kestra:client kestra-play:tools)
  string(REGEX REPLACE ":.*" "" _kestra_man_page "${_kestra_man}")
  string(REGEX REPLACE ".*:" "" _kestra_man_component "${_kestra_man}")
  configure_file("${_kestra_packaging}/man/${_kestra_man_page}.6"
                 "${_kestra_packaging_out}/${_kestra_man_page}.6" @ONLY)
  execute_process(
    COMMAND gzip -9 -n -c "${_kestra_packaging_out}/${_kestra_man_page}.6"
    OUTPUT_FILE "${_kestra_packaging_out}/${_kestra_man_page}.6.gz"
    RESULT_VARIABLE _kestra_gzip)
  if(NOT _kestra_gzip EQUAL 0)
    message(FATAL_ERROR "cannot compress ${_kestra_man_page}.6 (gzip: ${_kestra_gzip})")
  endif()
  install(FILES "${_kestra_packaging_out}/${_kestra_man_page}.6.gz" DESTINATION share/man/man6
          COMPONENT ${_kestra_man_component})
endforeach()
install(FILES "${_kestra_packaging_out}/kestra.desktop"
        DESTINATION share/applications COMPONENT tools)
install(FILES "${_kestra_packaging_out}/org.example.kestra.metainfo.xml"
        DESTINATION share/metainfo COMPONENT tools)
# The icons at the usual sizes and a scalable one, drawn by kestra-artgen at build time (target
# kestra_icons, which the package build makes first).
install(DIRECTORY "${PROJECT_BINARY_DIR}/icons/hicolor" DESTINATION share/icons COMPONENT tools)

# --- the packages ------------------------------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestra)
set(CPACK_PACKAGE_VENDOR "the Kestra developers")
set(CPACK_PACKAGE_VERSION "${KESTRA_DEB_UPSTREAM}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL client tools)
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_PACKAGE_RELEASE "${KESTRA_DEB_REVISION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Kestra developers <kestra@example.org>")
set(CPACK_DEBIAN_PACKAGE_SOURCE kestra)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# gzip: the pictures and sounds hardly compress further, and xz takes three times as long.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# Libraries from the programs themselves (dpkg-shlibdeps), plus what is loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(_kestra_deb_version "${KESTRA_DEB_UPSTREAM}-${KESTRA_DEB_REVISION}")

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME kestra)
# Qt Multimedia's player needs both gstreamer plugin sets, and the captions a CJK font.
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_CLIENT_DESCRIPTION
    "table client of a networked four-seat tile game
Kestra is the desktop table client of a networked four-seat tile game. A
lobby program starts it for one seat; the client connects to the game
server, directly or through a SOCKS5 proxy, shows a skinned table with coin
animations, chat, sounds and side windows, reconnects by itself, and hands
control back to the lobby when the table ends.
The program lives in ${KESTRA_INSTALLED_TREE}/kst and its sounds in
${KESTRA_INSTALLED_TREE}/common.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME kestra-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "kestra (= ${_kestra_deb_version})")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
    "reference game server and lobby for the Kestra table client
The reference peers of the Kestra client: kestra-server plays whole games
at one table over the client's own protocol, with bots in the empty seats,
and kestra-lobby starts the client with its launch line and answers its
messages, from a window or from a script.
A desktop entry starts a game against three bots on the loopback network.")

include(CPack)
