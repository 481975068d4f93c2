// What the screen shows while the editor waits for a key, so that a change
// of the terminal's size paints it again whole at the new size, at once and
// without a key. Scenes nest as the waits do: the bottom line over the
// window, a "press return" wait over a listing, the help viewer over both.
#pragma once

namespace zu {

// Paints the scene whole at the present geometry and leaves the console
// cursor where its wait expects it.
using ScenePainter = void (*)(void* context);

// Shows a scene for as long as it lives. A null painter keeps what the
// screen shows as it stands (a listing, a shell prompt): after a size change
// the cells keep their place from the bottom-left corner, the message line
// the last row.
struct Scene {
    ScenePainter paint;
    void* context;
    Scene* below;
};

class SceneScope {
public:
    explicit SceneScope(ScenePainter paint, void* context = nullptr);
    ~SceneScope();
    SceneScope(const SceneScope&) = delete;
    SceneScope& operator=(const SceneScope&) = delete;

private:
    Scene scene_;
};

// From inside a painter: paints the scene under the one painting (the
// window under the bottom line).
void paintSceneBelow();
// Paints the top scene again (after a size change).
void repaintScene();

// How many times the screen has changed size so far: a wait that keeps
// what it shows compares it before and after, and repaints what lies under
// it when the size changed meanwhile.
long screenSizeChanges();

// Installs the repaint on size changes with the platform.
void sceneStart();

}  // namespace zu
