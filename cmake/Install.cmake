# The installed tree, relative to any prefix P:
#   P/bin/                     the programs of apps/ (installed by apps/CMakeLists.txt)
#   P/share/kavro-tools/       the three databases, HELV.FON and its licence, the problem's
#                              JSON Schema
#   P/share/kavro-tools/examples/   the example data and the results of a demonstration run
#   P/share/man/man1/          the manual pages of docs/*.1, compressed
#   P/share/doc/kavro-tools/   README.md, docs/ (the user's guide and its pictures), the Debian
#                              copyright file and changelog
#   P/share/bash-completion/completions/   the completions of the three programs
# The programs find the share folder relative to themselves, so the tree works
# wherever it is put. The build tree gets its own build/share/kavro-tools/
# beside build/vardelo and build/sketran, so they run from there as well.
include(GNUInstallDirs)

set(KV_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/${KV_SHARE_NAME})
set(KV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${KV_SHARE_NAME})

# Read by the programs wherever the user works.
set(kv_shipped_files Maproper.dat FDESICAT.DAT EVAPRECI.DAT HELV.FON HELV.FON.LICENSE)
# For the user to copy or plot.
set(kv_example_files TESTCELA.KVI TESTCELA.MER RESTARTA.KVI DEMO.skc DEMO.skd DEMO.kvp)

foreach(f ${kv_shipped_files})
  configure_file(${PROJECT_SOURCE_DIR}/examples/${f}
                 ${PROJECT_BINARY_DIR}/share/${KV_SHARE_NAME}/${f} COPYONLY)
  install(FILES examples/${f} DESTINATION ${KV_SHARE_DIR})
endforeach()
foreach(f ${kv_example_files})
  install(FILES examples/${f} DESTINATION ${KV_SHARE_DIR}/examples)
endforeach()

# Manual pages, compressed as Debian installs them.
file(GLOB kv_man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.1)
set(kv_man_outputs)
foreach(page ${kv_man_pages})
  get_filename_component(name ${page} NAME)
  set(out ${PROJECT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${page} > ${out}
    DEPENDS ${page} VERBATIM)
  list(APPEND kv_man_outputs ${out})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${kv_man_outputs})
install(FILES ${kv_man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The README keeps its links: docs/guide.md and the pictures beside it.
install(FILES README.md DESTINATION ${KV_DOC_DIR})
file(GLOB kv_doc_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png
     ${PROJECT_SOURCE_DIR}/docs/*.gif)
install(FILES ${kv_doc_files} DESTINATION ${KV_DOC_DIR}/docs)

# The licences in the machine-readable form Debian reads, and the changelog, compressed.
install(FILES packaging/copyright DESTINATION ${KV_DOC_DIR})
set(kv_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${kv_changelog}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${kv_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${kv_changelog})
install(FILES ${kv_changelog} DESTINATION ${KV_DOC_DIR})

install(FILES packaging/completions/vardelo packaging/completions/sketran packaging/completions/kvi
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

install(FILES kvicli/problem.schema.json DESTINATION ${KV_SHARE_DIR})
