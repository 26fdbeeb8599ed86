#include "audio/MainGameBGM.hpp"

#include "audio/AudioManager.hpp"
#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(MainGameBGM) {}

void MainGameBGM::onFirstFrame() {
    // A level opened on its own (a test world without the first scene) runs silent.
    if (!AudioManager::instance) return;
    AudioManager::instance->Play_BGM("GameBGM_F", 0.3f, 1);
    AudioManager::instance->Play_BGM("GameBGM_B", 0.8f, 1);
}
