/*
 * Plays the end screen's results as a chain of routines: each one fills its label and, when
 * finished, starts the next, in the order stones, money, time, bombs. The totals are read live
 * from GameManager at every step, and if it disappears the current count ends early while the
 * chain goes on.
 */
#include "run/EndUIData_Manager.hpp"

#include <string>

#include "platform/core/FieldCodec.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(EndUIData_Manager) {
    t.field("EndUI", &EndUIData_Manager::EndUI)
        .field("Stone_Text", &EndUIData_Manager::Stone_Text)
        .field("Money_Text", &EndUIData_Manager::Money_Text)
        .field("Timer_Text", &EndUIData_Manager::Timer_Text)
        .field("Bomb_Text", &EndUIData_Manager::Bomb_Text)
        .field("startCalcData", &EndUIData_Manager::startCalcData);
}

namespace {

void write(const bc::Ref<bc::UiText>& label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

void EndUIData_Manager::onFrame() {
    if (!EndUI || !EndUI->activeInHierarchy() || !startCalcData) return;
    // Cleared before the routine starts, so later frames cannot start a second chain.
    startCalcData = false;
    startRoutine(I_SetStone());
}

bc::Routine EndUIData_Manager::I_SetStone() {
    // Starting at -1 makes a total of 0 still write "0"; a total of 2 writes 0, 1 and 2.
    float n = -1;
    while (GameManager::instance && n < float(GameManager::instance->stone)) {
        n += 1;
        write(Stone_Text, std::to_string(int(n)));
        co_await bc::WaitForSeconds{0.01f};
    }
    startRoutine(I_SetMoney());
}

bc::Routine EndUIData_Manager::I_SetMoney() {
    float n = -1;
    while (GameManager::instance && n < float(GameManager::instance->money)) {
        n += 1;
        write(Money_Text, std::to_string(int(n)));
        co_await bc::WaitForSeconds{0.01f};
    }
    startRoutine(I_SetTime());
}

bc::Routine EndUIData_Manager::I_SetTime() {
    // The time is copied as already formatted text from the run's own timer label, not counted up.
    co_await bc::WaitForSeconds{0.01f};
    if (GameManager::instance && GameManager::instance->TIMER_Text)
        write(Timer_Text, GameManager::instance->TIMER_Text->text);
    startRoutine(I_SetBomb());
}

bc::Routine EndUIData_Manager::I_SetBomb() {
    float n = -1;
    while (GameManager::instance && n < float(GameManager::instance->GetRewardBombNum())) {
        n += 1;
        write(Bomb_Text, "+" + std::to_string(int(n)));
        co_await bc::WaitForSeconds{0.01f};
    }
}
