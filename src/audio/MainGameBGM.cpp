#include "audio/MainGameBGM.hpp"

#include "audio/AudioManager.hpp"
#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(MainGameBGM) {}

void MainGameBGM::onFirstFrame() {
    AudioManager::instance->Play_BGM("GameBGM_F", 0.3f, 1);
    AudioManager::instance->Play_BGM("GameBGM_B", 0.8f, 1);
}
