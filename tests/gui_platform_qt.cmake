# Tests of the Qt side of the platform layer, offscreen.
set(platform_qt_tests ${CMAKE_CURRENT_LIST_DIR})

# Started by the separator tests under a chosen locale.
add_executable(test_platform_qt_locale_enfant ${platform_qt_tests}/test_platform_qt_locale_enfant.cpp)
target_link_libraries(test_platform_qt_locale_enfant PRIVATE platform_qt)

workbench_test(test_platform_qt
  SOURCES ${platform_qt_tests}/test_platform_qt_garde.cpp
          ${platform_qt_tests}/test_platform_qt_seams.cpp
          ${platform_qt_tests}/test_platform_qt_graphique.cpp
          ${platform_qt_tests}/test_platform_qt_graphique_navigation.cpp
          ${platform_qt_tests}/test_platform_qt_graduation_decades.cpp
          ${platform_qt_tests}/test_platform_qt_groupes_marqueurs.cpp
          ${platform_qt_tests}/test_platform_qt_graphique_svg.cpp
          ${platform_qt_tests}/suppressions_qt.cpp
  LIBS platform_qt Qt6::Widgets
  GUI)
target_compile_definitions(test_platform_qt PRIVATE
  LOCALE_ENFANT="$<TARGET_FILE:test_platform_qt_locale_enfant>")
add_dependencies(test_platform_qt test_platform_qt_locale_enfant)
