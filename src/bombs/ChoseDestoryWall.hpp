#pragma once

// One wall cell scheduled to crumble after a switch was blown.
struct ChoseDestoryWall {
    int x = 0;
    int y = 0;
    float startTime = 0.f;
    float changTime = 0.f;
    // The crumbling frame now shown; counts down to 0.
    int TileSPIndex = 0;
};
