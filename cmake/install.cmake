# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place, and the Debian package CPack builds from it
# (scripts/package). Everything follows the freedesktop conventions: the desktop entry, the
# icon in the hicolor theme, the AppStream metainfo and the MIME type of plan files all carry
# the application's ID.
include(GNUInstallDirs)

set(PAYQUELL_APP_ID org.payquell.Payquell)
# Folders the install makes are 0755 whatever the installer's umask (000 would leave them
# writable by everyone).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(PAYQUELL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/payquell)

install(TARGETS payquell-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PAYQUELL_GENERATED_DIR}/man/payquell-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES examples/household.PQL DESTINATION ${PAYQUELL_DOC_DIR}/examples)
# The copyright in Debian's machine-readable layout, and CHANGELOG.md in Debian's layout.
install(FILES resources/copyright ${PAYQUELL_GENERATED_DIR}/changelog.gz DESTINATION ${PAYQUELL_DOC_DIR})

if(PAYQUELL_GUI)
  install(TARGETS payquell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PAYQUELL_GENERATED_DIR}/man/payquell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES resources/${PAYQUELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PAYQUELL_GENERATED_DIR}/${PAYQUELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES resources/${PAYQUELL_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME ${PAYQUELL_APP_ID}.xml)
  install(DIRECTORY resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
          DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
endif()

# The Debian package. Its library dependencies are found by dpkg-shlibdeps from the
# programs themselves; the package's triggers update the menus, the icon cache and the MIME
# database.
set(CPACK_PACKAGE_NAME payquell)
set(CPACK_PACKAGE_VENDOR "The Payquell developers")
# Debian needs a maintainer with a mail address; the project has none, so the address is one
# that is plainly no real one (.invalid never resolves) rather than a made-up site.
set(CPACK_PACKAGE_CONTACT "${PAYQUELL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plans the repayment of household debts")
# The summary above is the synopsis; CPack indents this long description (lines of at most
# 79 columns once indented).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Payquell keeps a plan of up to 30 debts (credit cards and loans) with a
start date, a payoff strategy and monthly pledge money, and shows when the
debts are paid off under four scenarios, the month-by-month schedule and a
chart of the balances, the four payoff orders side by side, what four
payment policies cost for one debt, and seven printed reports.
payquell-cli computes the same figures from a plan file without a display.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The reports draw with Liberation Sans from this package's folder, whatever fonts the
# machine has otherwise; dpkg-shlibdeps adds the libraries after it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
