# cmake -DSOURCE=... -DDESTINATION=... -P copier_si_absent.cmake
# Copies SOURCE to DESTINATION only when there is no file there yet.
if(NOT EXISTS "${DESTINATION}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
