#pragma once
// What both builds' main windows do alike with their controls: placing the
// window, the keyboard kept to what it shows, the customer logo, the pictures of
// the device state, the PageDown hot key and the custom-key lists.

#include <initializer_list>

class QEvent;
class QObject;
class QWidget;
class TGifAnimator;
class TglzComboBox;
class TglzImagePanel;

namespace console {

// Centres the window on its screen at its current size.
void centreOnScreen(QWidget& form);

// Controls that lie wholly beyond the window's edge at its present size (the
// erase group of the locked window, the controls the window definition places
// outside the window) take no focus, so the keyboard reaches only what the mouse
// can; a control that had the focus loses it. Each takes its own focus policy
// back once the window is large enough to show it. Run after every change of size.
void keepFocusInView(QWidget& form);

// The customer logo from "logo.bmp" in the current directory in cust, shown
// instead of the built-in logo when it is a picture that fits 400 × 60.
void showCustomerLogo(TglzImagePanel& cust, TglzImagePanel& builtin);

// The built-in logo, the no-device and connected pictures and the bind animation.
void loadDevicePictures(TglzImagePanel& logo, TglzImagePanel& noDevice, TglzImagePanel& connected,
                        TGifAnimator& binding);

// True for the one delivery of a PageDown press that the window acts on: the
// window hands its keys to its focused control, or takes them itself when no
// control has the focus; that control is the window's own whether or not the
// application counts the window as the one with the keyboard focus.
bool isWindowPageDown(QWidget& form, QObject* watched, QEvent* e);

// Both custom-key lists filled with the keys, each at its default.
void fillCustomKeyLists(TglzComboBox& first, TglzComboBox& second);

// The Fn-key lists' 65 items (the same in every list): one read-only model that all
// the lists show, made once for all of them; each list keeps its own current item.
void fillFnKeyLists(std::initializer_list<TglzComboBox*> lists);

} // namespace console
