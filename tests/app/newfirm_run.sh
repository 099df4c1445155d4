#!/usr/bin/env bash
# A firm of its own, typed and clicked in the running program as a newcomer does: the company made
# in "Mandantenverwaltung...", the first logon with the initial password replaced, the set-up filled
# (name, legal form GmbH, address, bank account, euro and net prices, dunning names, typed numbers
# for the master data, the invoice range "Fortlaufend Jahr"), a customer, a product and a clerk
# made in the user administration, who logs on and types an invoice, exported as PDF from the
# shipped template and read back with pdftotext. Runs under a virtual display of its own.
set -uo pipefail
program="$1"
if [ "${2:-}" != inside ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$program" inside
fi
folder=$(mktemp -d)
trap '[ -n "${pid:-}" ] && kill -9 $pid 2>/dev/null; rm -rf "$folder"' EXIT
cp "$program" "$folder/Ferolt"
cd "$folder"
export FIREBIRD_LOCK="$folder/firebird-lock" XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "$1"; exit 1; }

./Ferolt >/dev/null 2>"$folder/stderr" &
pid=$!
window=""
for _ in $(seq 1 120); do
    window=$(xdotool search --onlyvisible --name "^Ferolt-Warenwirtschaft" 2>/dev/null | head -1)
    [ -n "$window" ] && [ -f Database/KOPUDB0.fdb ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "no program window"
sleep 3
# The places below were measured on a screen shown at 1389 x 868: scaled to the 1600 x 1000 one.
click() { xdotool mousemove $(awk -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * 1.152, y * 1.152 }') click 1; sleep 0.5; }
doubleclick() { xdotool mousemove $(awk -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", x * 1.152, y * 1.152 }') click --repeat 2 1; sleep 0.6; }
typ() { xdotool type --delay 25 "$1"; }
# The replaced initial password, in the dialog the first logon opens.
newpassword() {
    click 742 407; typ Ferolt
    click 742 431; typ "$1"
    click 742 456; typ "$1"
    click 770 506; sleep 8
}

# The demo company's Administrator logs on and gives it a password of its own.
click 737 419; typ Administrator; xdotool key Tab; typ Ferolt; xdotool key Return; sleep 8
xdotool key Return; sleep 2
newpassword "Demo2027x"
# No online services; Einstellungen -> "Mandantenverwaltung...": slot 02 activated and named.
click 864 533; sleep 1
click 542 108; sleep 1; click 589 146; sleep 2
click 478 279; sleep 0.5; xdotool key ctrl+a; typ "Weber Holzbau"; xdotool key Return; sleep 0.5
click 836 518; sleep 6
test -f Database/KOPUDB1.fdb || fail "no database for the new company"
xdotool key Return; sleep 1
# The padlock; the new company chosen at the logon, the Administrator with the initial password.
click 373 727; sleep 3
click 736 386; sleep 0.5; xdotool key Down; xdotool key Return; sleep 1
click 736 434; typ Ferolt; click 736 410; typ Administrator; xdotool key Return; sleep 6
xdotool key Return; sleep 2
newpassword "Holz2027x"
# The set-up of a new company, "Ausführliche Einrichtung".
click 847 247; sleep 2
click 936 235; typ "Weber Holzbau"
click 936 259; click 705 412
click 936 283; typ "Holzweg 3"
click 936 308; click 721 398
click 920 332; typ 79098; click 920 356; typ Freiburg
click 950 441; typ "0761 123456"; click 950 587; typ "06/123/45678"
click 1059 652; sleep 1.5
# Its bank account.
click 573 403; sleep 2
click 950 242; sleep 0.5; typ Deutschland; xdotool key Return; sleep 0.5
click 950 291; typ "Weber Holzbau GmbH"; click 950 364; typ "Sparkasse Freiburg"
click 950 388; typ FRSPDE66XXX; click 950 412; typ DE89370400440532013000; click 472 483
click 1084 516; sleep 1
click 1059 652; sleep 1.5
# Net prices in euro; the dunning levels named.
click 571 383; click 1059 652; sleep 1.5
for i in 0 1 2 3; do click 853 $((252 + i * 24)); typ "Mahnstufe $((i + 1))"; done
click 1059 652; sleep 1.5
# Typed numbers for customers, suppliers and products; invoices numbered by year.
click 900 235; click 875 293; click 900 259; click 875 317; click 900 283; click 875 341
click 1077 652; sleep 1.5
click 886 308; click 830 327
click 1077 652; sleep 1.5
click 1077 652; sleep 1.2; click 1077 652; sleep 1.2; click 1077 652; sleep 1.2
click 1077 652; sleep 4
# Stammdaten -> Kunden -> "Neu...": a business customer with its contact person.
click 280 185; sleep 1.5; click 270 206; sleep 2; click 824 730; sleep 3
click 497 241; typ "Holzhandel Berg KG"; click 556 411; typ "Sägeweg 5"
click 519 460; typ 79100; click 519 484; typ Freiburg; click 948 435; typ K-1
click 525 588; click 434 703; click 525 637; typ Jonas; click 525 661; typ Berg
click 1077 685; sleep 3
# Produkte -> "Neu...": a product with its sales price.
click 272 271; sleep 2; click 824 730; sleep 3
click 388 151; typ P-1; click 388 200; typ "Eichenbohle 40 mm"; click 388 346; click 248 366
click 291 681; sleep 1.5
doubleclick 297 202; xdotool key ctrl+a; typ "48,50"; xdotool key Return; sleep 0.8
click 48 681; sleep 1; click 965 280; typ "Eichenbohle, 40 mm stark, luftgetrocknet"
click 1343 708; sleep 3
# Einstellungen -> "Benutzerverwaltung...": the clerk Lena Sommer in the Administrators' group;
# logged off, she logs on with her own password.
click 542 108; sleep 1; click 583 204; sleep 3
click 358 241; click 873 380; sleep 2
click 527 176; typ Frau; click 535 224; typ Lena; click 535 248; typ Sommer
click 840 176; typ lsommer; click 840 200; typ Lena2027x; click 840 224; typ Lena2027x
click 925 651; sleep 2; click 1031 640; sleep 2
click 373 727; sleep 3
click 736 410; xdotool key ctrl+a; typ lsommer; click 736 434; typ Lena2027x; xdotool key Return; sleep 7
# Finanzen -> Rechnungen -> "Neu...": the customer by number, the product by number.
click 270 548; sleep 1.5; click 272 573; sleep 1.5; click 279 307; sleep 2; click 824 713; sleep 4
click 262 149; typ K-1; xdotool key Tab; sleep 2
doubleclick 432 471; typ P-1; xdotool key Return; sleep 2
click 1343 705; sleep 4
echo "select INVOICENO from MOV_INVOICES;" |
    FIREBIRD="$folder/Firebird" isql-fb -user SYSDBA -q Database/KOPUDB1.fdb 2>/dev/null | grep -q "2027-1" ||
    fail "the invoice 2027-1 was not saved"
# Opened again, its preview, exported as PDF.
doubleclick 456 222; sleep 4
click 127 96; sleep 6
click 1296 441; sleep 5
# No PDF viewer on this system: the program names the file's folder instead.
xdotool key Return; sleep 3
# The export folder of the installation, as the program says after the export.
pdf=$(find "$folder/Export" -name "*.pdf" 2>/dev/null | head -1)
[ -n "$pdf" ] || fail "no PDF exported"
text=$(pdftotext -layout "$pdf" - 2>/dev/null)
for expected in "Weber Holzbau GmbH" "Holzweg 3" "79098 Freiburg" "2027-1" \
    "Holzhandel Berg KG" "Herrn Jonas Berg" "Eichenbohle 40 mm" "Steuer-Nr. 06/123/45678" "Sparkasse Freiburg" \
    "IBAN DE89 3704 0044 0532 0130 00" "BIC FRSPDE66XXX" "57,72"; do
    grep -qF "$expected" <<<"$text" || fail "the PDF lacks \"$expected\""
done
# The clerk who typed it, first name then surname.
grep -qE "Bearbeiter +Lena Sommer" <<<"$text" || fail "the PDF names another clerk"
echo "the new firm's first invoice prints as its own"
