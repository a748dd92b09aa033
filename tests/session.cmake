# Sessions without a window: the codec, its files, base64 and CRC-32.
if(TARGET workbench_core)
  workbench_test(test_session
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_session.cpp
    LIBS workbench_core)
endif()
