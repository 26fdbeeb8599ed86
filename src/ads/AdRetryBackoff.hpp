#pragma once

// Delays between retries of a failed ad load: 2 s, doubling up to 60 s, back to 2 s after a
// successful load. Without it a device with no network would ask for ads in a tight loop.
class AdRetryBackoff {
  public:
    static constexpr float kFirst = 2.f;
    static constexpr float kMax = 60.f;

    // The delay before the next retry; each call doubles the one after it.
    float next() {
        float d = m_next;
        m_next = m_next * 2.f > kMax ? kMax : m_next * 2.f;
        return d;
    }
    void reset() { m_next = kFirst; }

  private:
    float m_next = kFirst;
};
