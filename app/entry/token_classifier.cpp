#include "app/entry/token_classifier.h"

namespace entry {

namespace {

constexpr qsizetype kMaxTokens = 10;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Characters are counted from 1, as the operator reads the token.
bool digitAt(const QString& token, qsizetype position) {
    return token.size() >= position && isDigit(token.at(position - 1));
}

bool lastIs(const QString& token, char16_t c) {
    return !token.isEmpty() && token.back() == c;
}

// Rules 1 and 1b: four characters. Always the last rule for such a token: nothing after them
// takes four characters except rule 4, which would set the received report to the same text.
void classifyFour(const QString& token, Echo& echo) {
    if (digitAt(token, 1) && digitAt(token, 2)) {
        if (lastIs(token, u'A')) {
            echo.sent = token;
        } else if (lastIs(token, u'S')) {
            echo.received = token.left(3);
        } else if (lastIs(token, u'O')) {
            echo.municipality = token.left(3);
        }
        return;  // used up, also when it names nothing (1234)
    }
    if (lastIs(token, u'S')) {
        echo.received = token.left(3);
    } else {
        echo.call = token;
    }
}

void classifyToken(QString token, Echo& echo) {
    if (token.size() == 4) {
        classifyFour(token, echo);
        return;
    }
    if (token.size() == 6) {
        if (digitAt(token, 3) && digitAt(token, 4)) {
            echo.locator = token;
        } else {
            echo.call = token;  // and on to rule 4: OH2ABS is also the received report OH2AB
        }
    }
    if (token == u"Q") ++echo.qslToggles;
    if (lastIs(token, u'S')) {
        echo.received = token.chopped(1);
        token.clear();
    }
    switch (token.size()) {
        case 5:
            if (token.contains(u':')) {
                echo.time = token;
            } else {
                echo.call = token;
            }
            break;
        case 2:
            if (token == u"FM" || token == u"CW") {
                echo.mode = token;
            } else {
                echo.sent = token;
            }
            break;
        case 3:
            if (token == u"SSB") {
                echo.mode = token;
            } else if (lastIs(token, u'A')) {
                echo.sent = token;
            } else if (token.at(0) >= u'0' && token.at(0) <= u'5' && digitAt(token, 2) &&
                       digitAt(token, 3)) {
                echo.sent = token;
            }
            break;
        default:
            if (token.size() > 6) {
                if (token.contains(u'.')) {
                    echo.date = token;
                } else {
                    echo.call = token;
                }
            }
            break;
    }
}

}  // namespace

QStringList splitTokens(const QString& line) {
    QStringList tokens;
    QString current;
    for (const QChar c : line) {
        if (c == u' ') {
            tokens.append(current);
            current.clear();
            if (tokens.size() == kMaxTokens) return tokens;
        } else if (c >= u'a' && c <= u'z') {
            current.append(QChar(c.unicode() - u'a' + u'A'));
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty()) tokens.append(current);
    return tokens;
}

Echo classifyLine(const QString& line) {
    Echo echo;
    for (const QString& token : splitTokens(line)) classifyToken(token, echo);
    return echo;
}

}  // namespace entry
