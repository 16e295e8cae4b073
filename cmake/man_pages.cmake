# doc/man/NAME.1.in with the version filled in, installed compressed into man1;
# built with its program, so an install after building the programs alone
# (make run) finds it.
function(kirrow_man_page name component)
  set(page ${CMAKE_BINARY_DIR}/man/${name}.1)
  configure_file(${CMAKE_SOURCE_DIR}/doc/man/${name}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz COMMAND gzip -9nkf ${page} DEPENDS ${page} VERBATIM)
  add_custom_target(man_${name} ALL DEPENDS ${page}.gz)
  add_dependencies(${name} man_${name})
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()
