// The distribution channel numbers the core tells apart, the platform bridge's channel
// types. Kept here so that the player model can compare against them.
#pragma once

enum PlatformType : int {
    PLATFORM_TYPE_VX = 200100100,  // the maker's own account system
    PLATFORM_TYPE_200100200 = 200100200,
    PLATFORM_TYPE_QIHOO360 = 200100300,
    PLATFORM_TYPE_200100500 = 200100500,
    PLATFORM_TYPE_200100600 = 200100600,
    PLATFORM_TYPE_200101000 = 200101000,
    PLATFORM_TYPE_200102200 = 200102200,
    PLATFORM_TYPE_PPS = 200102600,
    PLATFORM_TYPE_200102700 = 200102700,
};
