#pragma once

#include <string_view>

#include "framework/resources/ResLoader.h"

namespace GameFramework {

// The static facade of the resources module for game code: each load names its folder.
//
//   ResLoadHelper::LoadModelPrefab("Ball", onLoaded);        // bundle model/ball.prefab.bundle
//   ResLoadHelper::LoadAsset("data/config", onConfig);        // bundle data/config.bundle
//   ResLoadHelper::LoadScene("MainPlayScene", {}, false, {}); // bundle scene/mainplayscene.scene.bundle
class ResLoadHelper {
public:
    // "Prefabs/" + name + ".prefab".
    static void LoadPrefab(std::string_view name, LoadAssetCompleteHandler onComplete = {},
                           ResArgs args = {});
    // "Model/" + name + ".prefab".
    static void LoadModelPrefab(std::string_view name, LoadAssetCompleteHandler onComplete = {},
                                ResArgs args = {});
    // "Materials/" + name + ".mat".
    static void LoadMaterial(std::string_view name, LoadAssetCompleteHandler onComplete = {},
                             ResArgs args = {});
    // "Textures/" + name, nothing appended.
    static void LoadTexture(std::string_view name, LoadAssetCompleteHandler onComplete = {},
                            ResArgs args = {});
    static void LoadAsset(std::string_view path, LoadAssetCompleteHandler onComplete = {}, ResArgs args = {});
    // The path in lower case is the bundle name.
    static void LoadAssetNoExtName(std::string_view path, LoadAssetCompleteHandler onComplete = {},
                                   ResArgs args = {});
    static void LoadScene(std::string_view path, LoadAssetCompleteHandler onComplete = {},
                          bool additive = false, LoadProgressHandler onProgress = {});
};

}  // namespace GameFramework
