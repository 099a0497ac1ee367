#pragma once

#include <string>

#include "support/Screenshot.h"
#include "support/TestEngine.h"

/// An engine whose camera shows world x and y as screen pixels, on black.
class PixelScene : public TestEngine {
public:
    PixelScene() {
        camera = Spawn(R"(<Node position="360 640 -10"><Camera orthographic="true" size="640"/></Node>)");
        AddFile("Square.xml", R"xml(
            <Node position="100 100" scale="100"><SpriteRenderer sprite="Common[White]"/></Node>)xml");
    }

    /// A white square of 100 pixels, with further fields of its renderer and children of that.
    engine::Handle<engine::Node> Square(const std::string& position, const std::string& fields = {},
                                        const std::string& inside = {}, engine::Handle<engine::Node> parent = {}) {
        return Spawn("<Include path='Square' position='" + position + "'><SpriteRenderer " + fields + ">" + inside +
                         "</SpriteRenderer></Include>",
                     parent);
    }

    /// Adds a picture of 2 x 2 fields, each 8 pixels wide: red and green above, blue and white below.
    void AddQuarters(const std::string& path) {
        engine::Bitmap picture(16, 16, {255, 255, 255, 255});
        picture.Paste({8, 8, {255, 0, 0, 255}}, 0, 0);
        picture.Paste({8, 8, {0, 255, 0, 255}}, 8, 0);
        picture.Paste({8, 8, {0, 0, 255, 255}}, 0, 8);
        AddFile(path + ".png", picture.ToPng());
    }

    engine::Handle<engine::Node> camera;
};
