# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
"""The page's content security policy, for play.py: the policy it declares, and a watch on every
securitypolicyviolation event, so that whatever the policy refuses fails the play.

WATCH runs in each document before the page's own scripts where the engine can run a script
there (Chromium's DevTools protocol, Firefox's WebDriver BiDi), and from the load elsewhere;
problem() tells what it heard."""

# Kept on the window, where neither the page nor its storage sees it.
WATCH = """
window.zornitaRefused = [];
document.addEventListener('securitypolicyviolation', e => window.zornitaRefused.push(
    `${e.effectiveDirective || e.violatedDirective}: ${e.blockedURI || 'inline'} ` +
    `(${e.sourceFile || 'the page'}:${e.lineNumber})`), true);
"""

# What the page's policy must say of scripts, and may nowhere say.
SCRIPTS = ["'self'", "'wasm-unsafe-eval'"]
NEVER = ("'unsafe-inline'", "'unsafe-eval'", '*', 'data:', 'blob:', 'http:', 'https:')


def refused(page):
    """What the policy refused in the page's document so far; None where nothing watches."""
    return page.driver.execute_script('return window.zornitaRefused || null;')


def problem(page, where):
    """What the policy refused in the page's document so far, as a failure's message; None when
    nothing was refused or nothing watches."""
    found = refused(page)
    return f'{where} the content security policy refused: {"; ".join(found)}' if found else None


def directives(text):
    result = {}
    for part in text.split(';'):
        words = part.split()
        if words:
            result[words[0].lower()] = words[1:]
    return result


def register(play):
    require, say, check = play.require, play.say, play.check

    @check
    def content_security_policy(ctx):
        """The page declares a policy that allows only the site's own files, scripts without
        inline script or eval (WebAssembly allowed), and styles by their hashes; the policy is
        in force, and nothing a game does is refused."""
        page = ctx.fresh()
        declared = page.js("""
            const m = [...document.querySelectorAll('meta[http-equiv]')].filter(
                e => e.httpEquiv.toLowerCase() === 'content-security-policy');
            return m.map(e => e.content);""")
        require(len(declared) == 1, f'the page declares {len(declared)} policies, not one')
        policy = directives(declared[0])
        problems = []
        if policy.get('default-src') != ["'self'"]:
            problems.append(f"default-src is {policy.get('default-src')}, not 'self'")
        if policy.get('script-src') != SCRIPTS:
            problems.append(f'script-src is {policy.get("script-src")}, not {SCRIPTS}')
        styles = policy.get('style-src') or []
        if not styles or not all(s.startswith("'sha256-") for s in styles):
            problems.append(f'style-src is {styles}, not the inline styles\' hashes')
        for name, words in policy.items():
            bad = [w for w in words if w.lower() in NEVER]
            if bad:
                problems.append(f'{name} allows {bad}')
        require(not problems, 'the page\'s policy: ' + '; '.join(problems))
        require(refused(page) == [], f'at the load the policy refused {refused(page)}, or '
                'nothing watches it')
        # In force, and heard: a script written into the page does not run. In a browser of its
        # own, whose console may then hold the refusal.
        browser = play.Browser('ru', engine=ctx.engine)
        try:
            other = play.Page(browser, ctx.server).load()
            other.js("""
                const s = document.createElement('script');
                s.textContent = 'window.zornitaInline = true;';
                document.head.appendChild(s);""")
            heard = play.wait_until(lambda: refused(other), 5,
                                    'the policy refusing an inline script')
            require(not other.js('return !!window.zornitaInline;'), 'an inline script ran')
        finally:
            browser.close()
        # A game through every kind of box, the list, a tool tip, the table and the countdown.
        page.click('Button1')
        for text in (play.BAD_RANGE, play.ZERO_RANGE):
            page.type_range(text)
            page.click('Button2')
            page.wait_box(f'the box after {text!r}')
            page.close_box()
        page.type_range('100')
        page.click('Button5')
        page.wait_box('the hint box')
        page.close_box()
        page.click('ComboBox1')
        play.ActionChains(page.driver).key_down(play.Keys.ALT).send_keys(
            play.Keys.ARROW_DOWN).key_up(play.Keys.ALT).perform()
        play.wait_until(lambda: page.js(
            "return control('ComboBox1').getAttribute('aria-expanded') === 'true';"), 10,
            'the list of "Up to:" opening')
        page.keys(play.Keys.ESCAPE)
        play.ActionChains(page.driver).move_to_element(page.element('Button9')).perform()
        play.wait_until(lambda: page.js(
            "return !document.querySelector('[role=tooltip]').hidden;"), 10, 'a tool tip')
        play.ActionChains(page.driver).click(page.factor_cell('9')).perform()
        page.wait_state(lambda s: s['factor'] == '9', 'the factor 9')
        page.click('CheckBox1')
        page.click('Button6')
        page.click('CheckBox1')
        require(not problem(page, 'in a game'), problem(page, 'in a game'))
        say(f'the page declares {declared[0]!r}; an inline script is refused ({heard[0]}), and '
            'nothing in a game is')

    return [content_security_policy]
