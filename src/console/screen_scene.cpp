// The scenes on the screen and their repaint after the terminal changed size.
#include "console/screen_scene.h"

#include "console/console.h"
#include "platform/screen_size.h"

namespace zu {

namespace {

// The scenes shown (console_state.h).
auto& scenes = consoleLayerState.screenScene;

void paint(Scene* scene) {
    if (!scene || !scene->paint) return;  // kept as it stands
    Scene* outer = scenes.paintingScene;
    scenes.paintingScene = scene;
    scene->paint(scene->context);
    scenes.paintingScene = outer;
}

void onTerminalResized() {
    if (!screenSizeChanged()) return;
    ++scenes.sizeChanges;
    repaintScene();
}

}  // namespace

SceneScope::SceneScope(ScenePainter painter, void* context) : scene_{painter, context, scenes.topScene} {
    scenes.topScene = &scene_;
}

SceneScope::~SceneScope() {
    // Scopes end in the reverse order of their start, also when a command
    // is abandoned and unwinds through them.
    if (scenes.topScene == &scene_) scenes.topScene = scene_.below;
}

void paintSceneBelow() {
    if (scenes.paintingScene) paint(scenes.paintingScene->below);
}

void repaintScene() {
    // Whoever waits goes on writing in the attribute it chose.
    std::uint8_t attribute = conTextAttribute();
    paint(scenes.topScene);
    conUseAttribute(attribute);
}

long screenSizeChanges() { return scenes.sizeChanges; }

void sceneStart() { setSizeChangeAction(onTerminalResized); }

}  // namespace zu
