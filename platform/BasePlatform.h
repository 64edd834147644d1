// The native side of the bridge to the distribution channel's platform shell: the
// channel's configuration and login results, kept process-wide.
#pragma once

class BasePlatform {
public:
    static BasePlatform* sharedPlatform();
    static void purgeShared();

    // The distribution channel number; 0 until the shell has configured the channel.
    int getPlatFormType() const { return m_platformType; }
    void setPlatFormType(int type) { m_platformType = type; }

private:
    int m_platformType = 0;
};
