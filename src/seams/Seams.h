#pragma once
// The seams between the windows. The main window, the monitor, the dialogue window, the search
// window and the launcher are built as libraries that do not link one another; each reaches the
// others only through the interfaces in this folder, and the program joins them at its start.
//
// What belongs here: abstract classes of named operations ("show this phrase", "play from here",
// "the title changed"), one header per window that is reached, taking and returning data types of
// the title-data layer and the platform's plain types. What does not: widgets, forms or controls
// (no window's members cross a seam), implementations (a window implements its seam in its own
// library), and anything with a source file: the folder is headers only.
