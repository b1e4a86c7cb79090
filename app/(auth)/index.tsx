import { router } from 'expo-router';
import { useState } from 'react';
import { View } from 'react-native';
import type { ICountry } from 'react-native-international-phone-number';

import { AuthLayout } from '@/components/AuthLayout';
import PhoneField from '@/components/PhoneField';
import { signIn } from '@/services/authActions';

export default function SignInScreen() {
  const [numberText, setNumberText] = useState('');
  const [country, setCountry] = useState<ICountry | null>(null);

  return (
    <AuthLayout
      title="Murakaza neza"
      subtitle="Shyiramo numero ya telefone"
      image={require('@/assets/images/background2.png')}
      primaryBtnTitle="Kwinjira"
      secondaryBtnTitle="Fungura konti"
      onNextPress={() => signIn(numberText, country, (route) => router.push(route))}
      onSkipPress={() => router.push('/(auth)/signup')}
    >
      <View>
        <PhoneField
          value={numberText}
          onChangeNumber={setNumberText}
          country={country}
          onChangeCountry={setCountry}
          phoneInputStyles={{
            flagContainer: { width: 130, backgroundColor: 'transparent', paddingHorizontal: 0, marginHorizontal: 0 },
            flag: { width: 30, paddingHorizontal: 0, borderRightWidth: 0 },
            callingCode: { fontSize: 16, paddingHorizontal: 0, minWidth: 40 },
          }}
        />
      </View>
    </AuthLayout>
  );
}
