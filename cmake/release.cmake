# SPDX-License-Identifier: GPL-3.0-or-later
# The version is set once, by project(VERSION) in CMakeLists.txt, and each version's changes
# and date once, in CHANGELOG.md. From them this file makes everything else that carries a
# version: the header both programs print it from (payquell_version), the manual pages, the
# AppStream metainfo with a <release> per version, and the package's changelog in Debian's
# layout. Configuring stops when the newest section of CHANGELOG.md is not this version.

set(PAYQUELL_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(PAYQUELL_MAINTAINER "The Payquell developers <maintainers@payquell.invalid>")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.awk)

# "## 1.1 (2026-12-13)", newest first.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md payquell_sections REGEX "^## ")
set(PAYQUELL_RELEASES "")
foreach(section IN LISTS payquell_sections)
  if(NOT section MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    message(FATAL_ERROR "CHANGELOG.md: \"${section}\" is not \"## VERSION (YEAR-MONTH-DAY)\"")
  endif()
  if(NOT DEFINED PAYQUELL_RELEASE_DATE)
    if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
      message(FATAL_ERROR "CHANGELOG.md: the newest section is ${CMAKE_MATCH_1}, "
                          "not ${PROJECT_VERSION}, the version in CMakeLists.txt")
    endif()
    set(PAYQUELL_RELEASE_DATE "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
    set(month_names January February March April May June July August September October November December)
    math(EXPR month_index "${CMAKE_MATCH_3} - 1")
    list(GET month_names ${month_index} month_name)
    # The manual pages' date: the month the version came out.
    set(PAYQUELL_RELEASE_MONTH "${month_name} ${CMAKE_MATCH_2}")
  endif()
  string(APPEND PAYQUELL_RELEASES
         "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}\"/>\n")
endforeach()
if(NOT DEFINED PAYQUELL_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG.md has no section \"## ${PROJECT_VERSION} (YEAR-MONTH-DAY)\"")
endif()

# The programs' version and licence notice.
configure_file(${PROJECT_SOURCE_DIR}/src/version.h.in ${PAYQUELL_GENERATED_DIR}/payquell_version.h @ONLY)
add_library(payquell_version INTERFACE)
target_include_directories(payquell_version INTERFACE ${PAYQUELL_GENERATED_DIR})

# The manual pages and the changelog, compressed as Debian wants them (gzip -9n: the best
# compression, no name or time stamp, so that every build gives the same bytes).
find_program(PAYQUELL_GZIP gzip REQUIRED)
find_program(PAYQUELL_AWK awk REQUIRED)
function(payquell_gzip file)
  execute_process(COMMAND ${PAYQUELL_GZIP} -9nc ${file} OUTPUT_FILE ${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(page payquell payquell-cli)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in ${PAYQUELL_GENERATED_DIR}/man/${page}.1 @ONLY)
  payquell_gzip(${PAYQUELL_GENERATED_DIR}/man/${page}.1)
endforeach()

execute_process(
  COMMAND ${PAYQUELL_AWK} -v package=payquell -v "maintainer=${PAYQUELL_MAINTAINER}"
          -f ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.awk ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  OUTPUT_FILE ${PAYQUELL_GENERATED_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)
payquell_gzip(${PAYQUELL_GENERATED_DIR}/changelog)

configure_file(${PROJECT_SOURCE_DIR}/resources/org.payquell.Payquell.metainfo.xml.in
               ${PAYQUELL_GENERATED_DIR}/org.payquell.Payquell.metainfo.xml @ONLY)
