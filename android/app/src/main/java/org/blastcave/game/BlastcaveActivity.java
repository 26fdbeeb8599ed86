package org.blastcave.game;

import org.libsdl.app.SDLActivity;

/** SDL's activity, loading the game's native library; SDL calls its SDL_main. */
public class BlastcaveActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // The last one is the library whose SDL_main runs.
        return new String[] {"SDL2", "blastcave"};
    }
}
