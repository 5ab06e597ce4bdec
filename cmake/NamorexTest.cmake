# SPDX-License-Identifier: GPL-3.0-or-later
# namorex_add_test(name SOURCES...): builds one Qt Test program and registers it
# with ctest on the offscreen platform. The caller links the layers it tests.
function(namorex_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE namorex_warnings Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    # No test ever writes to the user's own configuration folder.
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/tests/config"
    TIMEOUT 600)
endfunction()
