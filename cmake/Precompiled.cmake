# Precompiled headers: the Qt and standard headers that most files of a target include, parsed
# once per target instead of once per file. Only the targets with many files get one (a target's
# header costs about as much as a few of its files). KESTRA_PCH=OFF builds without them, to find
# a file that lacks an include of its own.
option(KESTRA_PCH "Precompile the common Qt and standard headers" ON)
if(NOT KESTRA_PCH)
  return()
endif()

# What the game code may include: QtCore value types and the standard library.
set(kestra_pch_core <QByteArray> <QString> <QStringList> <algorithm> <array> <cstdint>
    <functional> <memory> <optional> <vector>)
# The tools that paint; the Qt platform and the view (widgets).
set(kestra_pch_paint ${kestra_pch_core} <QImage> <QPainter>)
set(kestra_pch_gui ${kestra_pch_paint} <QObject> <QWidget>)
set(kestra_pch_test ${kestra_pch_core} <gtest/gtest.h>)

function(kestra_precompile set)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_precompile_headers(${target} PRIVATE ${${set}})
    endif()
  endforeach()
endfunction()

kestra_precompile(kestra_pch_core kestra_platform kestra_server_core kestra_lobby_core)
# The game's layer libraries share the lowest one's header (same flags): one header for all.
foreach(library IN LISTS kestra_layer_libraries)
  if(NOT library STREQUAL "kestra_platform")
    target_precompile_headers(${library} REUSE_FROM kestra_platform)
  endif()
endforeach()
kestra_precompile(kestra_pch_paint artgen_draw)
kestra_precompile(kestra_pch_gui kestra_platform_qt)
kestra_precompile(kestra_pch_test server_tests e2e_tests)
if(TARGET unit_tests)
  target_precompile_headers(unit_tests PRIVATE ${kestra_pch_gui} <gtest/gtest.h> <gmock/gmock.h>)
endif()
