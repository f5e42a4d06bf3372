#pragma once
// What a finger needs: every tappable thing on the screen is drawn at least this large.

// A button, a key of a pad, a row of a list: nothing tappable is drawn smaller than a finger.
constexpr int TouchFloor = 48;
// A field typed into or a row of a dialog's list, where a finger lands beside the mark as often as
// on it.
constexpr int TouchRoomy = 56;
