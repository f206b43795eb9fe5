#pragma once
// Shows the toolbar model Toolbar21() as the QToolBar of a main window.
//
// The 22 items become the toolbar's 22 actions, in order, so that index i of the model is
// actions()[i] of the QToolBar: push buttons are actions with picture, caption and tooltip
// (the help tag); separators are separators; the fixed space is a small gap and the three
// flexible spaces share the free width. Captions, help tags and enabled states follow the
// model. A push button is enabled only while the model enables it and a command is attached
// under its name (ToolbarCommands), so a command that is not built yet stays disabled.
#include <QMainWindow>
#include <QToolBar>

// Builds the toolbar on the window (once) and returns it.
QToolBar* InstallToolbarQt(QMainWindow& window);

// Brings every item in line with the model and the attached commands (call after attaching).
void SyncToolbarQt(QMainWindow& window);
