# The X tools of the window tests and the suite that drives the real window
# with them on Xvfb under openbox (x_session.sh): a drag from a second
# program, the window manager's close request and its ping.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

# Not a test: draws the tool icons into a PNG to look at (icon_sheet OUT.png [THEME]).
add_executable(icon_sheet icon_sheet.cpp)
target_link_libraries(icon_sheet PRIVATE kirrow_window)

find_package(X11)
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(OPENBOX openbox)
if(NOT (X11_FOUND AND XVFB_RUN))
  return()
endif()

add_executable(x_ping_window x_ping_window.cpp x_window_find.h)
target_link_libraries(x_ping_window PRIVATE X11::X11)
add_executable(x_drag_source x_drag_source.cpp)
target_link_libraries(x_drag_source PRIVATE Qt6::Widgets)

if(XDOTOOL AND OPENBOX)
  add_executable(x_window_events x_window_events.cpp fixture.h)
  target_link_libraries(x_window_events PRIVATE kirrow_window Qt6::Test)
  target_include_directories(x_window_events PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_dependencies(x_window_events x_ping_window x_drag_source x_close_window)
  set(session ${CMAKE_CURRENT_SOURCE_DIR}/x_session.sh $<TARGET_FILE:x_window_events>)
  add_test(NAME window_x_events COMMAND ${session})
  set_tests_properties(window_x_events PROPERTIES
                       TIMEOUT 300 RESOURCE_LOCK xvfb ENVIRONMENT "LANG=C.UTF-8")
  # The filter row clicked open from the options menu, typed into, and the live count.
  add_executable(x_filter_row x_filter_row.cpp fixture.h x_process.h)
  target_link_libraries(x_filter_row PRIVATE kirrow_window Qt6::Test)
  target_include_directories(x_filter_row PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # A link dragged onto the window, fetched from the test web server.
  add_executable(x_address_drop x_address_drop.cpp fixture.h x_process.h)
  target_link_libraries(x_address_drop PRIVATE kirrow_window Qt6::Test)
  target_include_directories(x_address_drop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests/net)
  target_compile_definitions(x_address_drop PRIVATE ${KIRROW_TEST_SERVER_DEFINITIONS})
  add_dependencies(x_address_drop x_drag_source)
  add_test(NAME window_x_address_drop
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x_session.sh $<TARGET_FILE:x_address_drop>)
  set_tests_properties(window_x_address_drop PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb ENVIRONMENT "LANG=C.UTF-8")
  add_test(NAME window_x_filter_row COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x_session.sh $<TARGET_FILE:x_filter_row>)
  set_tests_properties(window_x_filter_row PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb ENVIRONMENT "LANG=C.UTF-8")
endif()

# "aria2へ送信" clicked, against a real aria2c and HTTP server (x_aria2.sh).
find_program(ARIA2C aria2c)
if(XDOTOOL AND OPENBOX AND ARIA2C)
  add_executable(x_aria2 x_aria2.cpp fixture.h x_process.h)
  target_link_libraries(x_aria2 PRIVATE kirrow_window Qt6::Test)
  target_include_directories(x_aria2 PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME window_x_aria2 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/x_aria2.sh $<TARGET_FILE:x_aria2>)
  set_tests_properties(window_x_aria2 PROPERTIES
                       TIMEOUT 180 RESOURCE_LOCK xvfb ENVIRONMENT "LANG=C.UTF-8;KIRROW_LANG=ja")
endif()
