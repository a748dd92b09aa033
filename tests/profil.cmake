# Profile (INI) files of the platform layer.
workbench_test(test_profil SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_profil.cpp LIBS platform)
