# The core, the fetching library and the batch command must stay free of GUI libraries, and the
# window's rules free of widgets.
foreach(target kirrow_core kirrow_net kirrow-cli kirrow_rules)
  if(NOT TARGET ${target})
    continue()
  endif()
  set(forbidden "^Qt|Widgets|Gui")
  if(target STREQUAL kirrow_rules)
    set(forbidden "Widgets|Gui")
  endif()
  get_target_property(libs ${target} LINK_LIBRARIES)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "${forbidden}")
      message(FATAL_ERROR "${target} must not link the GUI library ${lib}")
    endif()
  endforeach()
endforeach()

# kirrow-cli and the window open libcurl on their first fetch (src/net/curl_api.h): neither may
# carry it in its NEEDED entries, or every start would load it and the libraries it pulls in.
# Checked on the linked programs after each link.
foreach(target kirrow-cli kirrow)
  if(NOT TARGET ${target} OR NOT CMAKE_READELF)
    continue()
  endif()
  set(stamp ${CMAKE_BINARY_DIR}/CMakeFiles/${target}.needed)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DPROGRAM=$<TARGET_FILE:${target}>
                             -DFORBIDDEN=libcurl -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/check_needed.cmake
                     DEPENDS ${target} ${CMAKE_SOURCE_DIR}/cmake/check_needed.cmake
                     COMMENT "Checking that ${target} does not link libcurl" VERBATIM)
  add_custom_target(${target}_needed ALL DEPENDS ${stamp})
endforeach()
