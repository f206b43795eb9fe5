#pragma once
// Connects the Explore page's lists and control-filter widgets to their handlers and
// installs the page's routines (procedure selection, Run) for the window's commands.
class MainWindowView;

void WireExplorePageQt(MainWindowView& window);
