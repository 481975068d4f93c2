// The scenes on the screen and their repaint after the terminal changed size.
#include "console/screen_scene.h"

#include "console/console.h"
#include "platform/screen_size.h"

namespace zu {

namespace {

Scene* topScene = nullptr;
// The scene whose painter runs now, so that it can paint the one below.
Scene* paintingScene = nullptr;
long sizeChanges = 0;

void paint(Scene* scene) {
    if (!scene || !scene->paint) return;  // kept as it stands
    Scene* outer = paintingScene;
    paintingScene = scene;
    scene->paint(scene->context);
    paintingScene = outer;
}

void onTerminalResized() {
    if (!screenSizeChanged()) return;
    ++sizeChanges;
    repaintScene();
}

}  // namespace

SceneScope::SceneScope(ScenePainter painter, void* context) : scene_{painter, context, topScene} {
    topScene = &scene_;
}

SceneScope::~SceneScope() {
    // Scopes end in the reverse order of their start, also when a command
    // is abandoned and unwinds through them.
    if (topScene == &scene_) topScene = scene_.below;
}

void paintSceneBelow() {
    if (paintingScene) paint(paintingScene->below);
}

void repaintScene() {
    // Whoever waits goes on writing in the attribute it chose.
    std::uint8_t attribute = conTextAttribute();
    paint(topScene);
    conUseAttribute(attribute);
}

long screenSizeChanges() { return sizeChanges; }

void sceneStart() { setSizeChangeAction(onTerminalResized); }

}  // namespace zu
