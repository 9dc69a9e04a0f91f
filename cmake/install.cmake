# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts in place, and the Debian package CPack builds from it
# (scripts/package). Everything follows the freedesktop conventions: the desktop entry, the
# icon in the hicolor theme, the AppStream metainfo and the MIME type of plan files all carry
# the application's ID.
include(GNUInstallDirs)

set(PAYQUELL_APP_ID org.payquell.Payquell)
set(PAYQUELL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/payquell)

install(TARGETS payquell-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES docs/man/payquell-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES examples/household.PQL DESTINATION ${PAYQUELL_DOC_DIR}/examples)

if(PAYQUELL_GUI)
  install(TARGETS payquell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES docs/man/payquell.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES resources/${PAYQUELL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/${PAYQUELL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES resources/${PAYQUELL_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME ${PAYQUELL_APP_ID}.xml)
  install(DIRECTORY resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The Debian package. Its library dependencies are found by dpkg-shlibdeps from the
# programs themselves; the package's triggers update the menus, the icon cache and the MIME
# database.
set(CPACK_PACKAGE_NAME payquell)
set(CPACK_PACKAGE_VENDOR "The Payquell developers")
set(CPACK_PACKAGE_CONTACT "The Payquell developers <maintainers@payquell.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plans the repayment of household debts")
# The summary above is the synopsis; CPack indents this long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Payquell keeps a plan of up to 30 debts (credit cards and loans) with a start date,
a payoff strategy and monthly pledge money, and shows when the debts are paid off
under four scenarios, the month-by-month schedule, what four payment policies cost
for one debt, and five printed reports. payquell-cli computes the same figures
from a plan file without a display.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://payquell.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
