# Run by CPack on the staged tree just before it makes the Debian package,
# doing what debhelper would: strips the ELF files (symbols, .comment, .note)
# and adds the package's own changelog and lintian overrides. Whatever `cmake --install` laid out
# is covered, helper programs included.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${root}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND "${CPACK_GLOBE_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot strip ${file}")
    endif()
  endif()
endforeach()
file(COPY "${CPACK_GLOBE_DEBIAN_CHANGELOG}" DESTINATION "${root}/share/doc/${CPACK_PACKAGE_NAME}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY "${CPACK_GLOBE_LINTIAN_OVERRIDES}" DESTINATION "${root}/share/lintian/overrides"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
