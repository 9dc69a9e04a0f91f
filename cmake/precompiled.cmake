# SPDX-License-Identifier: GPL-3.0-or-later
# Precompiled Qt headers for what includes Qt Widgets: the windows' library and the window
# tests. Parsing Qt's headers is most of the time a window file takes to compile; with these
# each target parses them once. The tests share one precompiled header between them (their
# compile flags are the same but for definitions Qt's headers do not read).
option(PAYQUELL_PCH "Precompile the Qt headers of the windows and their tests" ON)

set(PAYQUELL_QT_WIDGETS_HEADERS
  <QAbstractButton> <QAbstractTableModel> <QAccessible> <QAction> <QApplication> <QColor>
  <QComboBox> <QDialog> <QDir> <QFile> <QFileInfo> <QFont> <QFontMetrics> <QFrame>
  <QGuiApplication> <QHeaderView> <QKeyEvent> <QKeySequence> <QLabel> <QLineEdit> <QMenu>
  <QPainter> <QPainterPath> <QPalette> <QPixmap> <QPointer> <QPushButton> <QScreen> <QScrollBar>
  <QString> <QStyle> <QTableView> <QTableWidget> <QTimer> <QVBoxLayout> <QVariant> <QWidget>)

# The windows' library.
function(payquell_precompile_gui target)
  if(PAYQUELL_PCH)
    target_precompile_headers(${target} PRIVATE ${PAYQUELL_QT_WIDGETS_HEADERS})
  endif()
endfunction()

# One precompiled header for the window tests of a folder that asks for it (by setting
# PAYQUELL_SHARED_TEST_PCH), made by a target of its own in that folder: Qt Test defines the
# folder's build and source paths, and a header precompiled under other paths cannot be used.
function(payquell_precompile_gui_test target)
  if(NOT PAYQUELL_PCH OR NOT PAYQUELL_SHARED_TEST_PCH)
    return()
  endif()
  set(pch payquell_test_pch_${PAYQUELL_SHARED_TEST_PCH})
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_link_libraries(${pch} PRIVATE payquell_testsupport_gui payquell_warnings Qt6::Test)
    target_precompile_headers(${pch} PRIVATE ${PAYQUELL_QT_WIDGETS_HEADERS}
      <QProcess> <QTemporaryDir> <QTest> <QSignalSpy>)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()
