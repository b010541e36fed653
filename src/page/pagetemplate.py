# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""The one template filler and the one HTML escaper of the page's generator and of the site's
maker, so that both write their files alike.

    from pagetemplate import escape, fill
    fill('<title>@TITLE@</title>', {'TITLE': escape(title)})

Standard library only.
"""
import html
import re

PLACEHOLDER = re.compile(r'@([A-Z_]+)@')


class TemplateError(Exception):
    """A placeholder in a template with no value for it: a fault of the generator, never of
    what it reads."""


def escape(value):
    """The text as HTML that shows it as it is, in an element or in a quoted attribute."""
    return html.escape(str(value), quote=True)


def fill(template, values):
    """The template with each @NAME@ replaced by values[NAME], in one pass: a value is never
    read for placeholders. Values that the template does not ask for are left out."""
    missing = sorted(set(PLACEHOLDER.findall(template)) - values.keys())
    if missing:
        raise TemplateError('no value for ' + ', '.join(f'@{name}@' for name in missing))
    return PLACEHOLDER.sub(lambda match: values[match.group(1)], template)
