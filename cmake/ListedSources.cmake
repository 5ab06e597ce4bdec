# SPDX-License-Identifier: GPL-3.0-or-later
# namorex_check_listed(<base> <listed> <glob>...): fails the configuration when a
# file matching one of the globs (relative to base) is not in the list
# <listed>, so a new or merged file is added to its layer on purpose instead of
# silently joining one or being left out.
function(namorex_check_listed base listed)
  set(globs "")
  foreach(glob ${ARGN})
    list(APPEND globs ${base}/${glob})
  endforeach()
  file(GLOB_RECURSE found RELATIVE ${base} CONFIGURE_DEPENDS ${globs})
  set(missing "")
  foreach(file ${found})
    if(NOT file IN_LIST ${listed})
      list(APPEND missing ${file})
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "Not listed in ${CMAKE_CURRENT_LIST_FILE}: ${missing}")
  endif()
endfunction()
