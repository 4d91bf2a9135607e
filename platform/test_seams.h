// The kit's seams for tests and the picture tools: each replaces one thing the kit otherwise
// takes from the machine or the desktop. The program itself never calls them.
#pragma once

#include <QString>

#include <functional>
#include <string>

// The screen's colour planes and bits per pixel as GetDeviceCaps reports them; planes 0 returns
// to the real screen.
void SetScreenDepthForTest(int planes, int bitsPerPixel);

// Makes the start-up step that can fail (CanStart) fail, or succeed again.
void SetStartFailsForTest(bool fails);

// While set, links go to the recorder instead of the desktop, which says whether it opened them;
// an empty function restores the desktop.
void SetLinkOpenerForTest(std::function<bool(const std::string&)> recorder);

// The picture tools draw pictures that show other pictures: while a folder is set, pictures
// found there take the place of those built in.
void SetPictureFolderForTools(const QString& folder);
