/*
 * Keeps one process-wide flag in a function-local instance behind static functions; setVisible
 * emits visibleChanged only when the flag changes.
 */
#include "platform/NetworkActivityIndicator.h"

NetworkActivityIndicator &NetworkActivityIndicator::instance()
{
    static NetworkActivityIndicator indicator;
    return indicator;
}

void NetworkActivityIndicator::setVisible(bool visible)
{
    NetworkActivityIndicator &self = instance();
    if (self.m_visible == visible)
        return;
    self.m_visible = visible;
    emit self.visibleChanged(visible);
}

bool NetworkActivityIndicator::isVisible()
{
    return instance().m_visible;
}
