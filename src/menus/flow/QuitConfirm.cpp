/*
 * Shows and hides the quit page with the same key test that PauseMenu uses; YES quits the
 * application and NO only hides the page. The page's own active state is the only record of
 * whether it is open.
 */
#include "menus/flow/QuitConfirm.hpp"

#include "menus/flow/PauseMenu.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(QuitConfirm) {
    t.field("QuitPage", &QuitConfirm::QuitPage)
        .field("YES_Button", &QuitConfirm::YES_Button)
        .field("NO_Button", &QuitConfirm::NO_Button);
}

void QuitConfirm::onFirstFrame() {
    if (QuitPage) QuitPage->setActive(false);
    if (YES_Button) YES_Button->onClick.addListener([] { bc::Application::quit(); });
    if (NO_Button)
        NO_Button->onClick.addListener([this] {
            if (QuitPage) QuitPage->setActive(false);
        });
}

void QuitConfirm::onFrame() {
    if (QuitPage && PauseMenu::backPressed()) QuitPage->setActive(!QuitPage->activeSelf());
}
