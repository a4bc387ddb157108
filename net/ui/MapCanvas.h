#pragma once
// The net window's canvas, as far as opening a net needs it so far; the net
// canvas completes it.
#include <QString>

namespace tv {

class Map;
class cText;

class MapCanvas {
public:
    virtual ~MapCanvas() = default;

    // The canvas's net.
    virtual Map& itsMap() = 0;
    // Reads the text into the canvas's net (its file becomes the text's file);
    // false when the text is not a readable net.
    virtual bool OpenMap(cText& text) = 0;
    // The remembered click point to the middle of the canvas.
    virtual void CenterPos() = 0;
    // Passes a user event ("Click", "Double", "Key", "Cursor", "Window", "Run")
    // to the net's interaction script.
    virtual void ScriptInteract(const QString& eventName, const QString& argument) = 0;
    // The scroll origin.
    virtual void setOrigin(int oriX, int oriY) = 0;
    virtual void takeFocus() = 0;
};

} // namespace tv
