#pragma once
// Enumerations and the click event of the title bar.

#include <functional>

class TglzTitleBar;

enum class TglzTitleBarBtnType { glzMax = 0, glzMin = 1, glzClose = 2, glzHelp = 3, glzControlBox = 4, glzCustom = 5 };
enum class TglzTitleBarAlign { glzLeft = 0, glzRight = 1, glzClient = 2 };

// Sender: the title bar; buttonIndex: the button's index in the collection.
using TglzTitleBarButtonClickEvent = std::function<void(TglzTitleBar* sender, int buttonIndex)>;
